#include "shell/NewRun.h"

#include "shell/RunState.h"

void SetUpFirstStageRun(RunState& run) {
  run.levelGenerator.terrainsPassed = 0;
  run.popUpHandler.gameStarted = false;
  run.kobbinPlane.score = 0;
  run.moveBg.hasBridge = false;
  run.levelGenerator.checkpoint = true;
  run.levelGenerator.currentStage = 1;
  run.levelGenerator.currentBossPlaneLevel = 1;
  run.levelGenerator.currentBossShipLevel = 1;
  run.levelGenerator.currentBossTankLevel = 1;
  run.kobbinPlane.numberOfKills = 0;
}
