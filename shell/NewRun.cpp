/*
 * Writes the starting values of a run into an existing run state. Only the fields assigned here
 * change; the rest of the state, such as the purse, carries over from the previous run.
 */
#include "shell/NewRun.h"

#include "shell/RunState.h"

void SetUpRunAtStage(RunState& run, int stage, int bossPlaneLevel, int bossShipLevel,
                     int bossTankLevel) {
  run.levelGenerator.terrainsPassed = 0;
  run.popUpHandler.gameStarted = false;
  run.kobbinPlane.score = 0;
  run.moveBg.hasBridge = false;
  run.levelGenerator.checkpoint = true;
  run.levelGenerator.currentStage = stage;
  run.levelGenerator.currentBossPlaneLevel = bossPlaneLevel;
  run.levelGenerator.currentBossShipLevel = bossShipLevel;
  run.levelGenerator.currentBossTankLevel = bossTankLevel;
  run.kobbinPlane.numberOfKills = 0;
}

void SetUpFirstStageRun(RunState& run) { SetUpRunAtStage(run, 1, 1, 1, 1); }
