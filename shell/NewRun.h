#pragma once
// A run set up to start afresh at stage 1 (the restart of a run, and a run started from the
// menus): no terrain passed, no score, no death yet, the stage and boss levels back to 1, and
// the plane's profile read again when the stage loads.

struct RunState;

void SetUpFirstStageRun(RunState& run);
