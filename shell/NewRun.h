#pragma once
// A run set up to start afresh (the restart of a run, a run started from the menus, a start
// bought at a checkpoint): no terrain passed, no score, no death yet, waiting on its start
// circle, and the plane's profile read again when the stage loads.

struct RunState;

// At `stage`, the bosses at the levels given.
void SetUpRunAtStage(RunState& run, int stage, int bossPlaneLevel, int bossShipLevel,
                     int bossTankLevel);
// At stage 1, every boss at level 1.
void SetUpFirstStageRun(RunState& run);
