/*
 * Turns a stage number into a prepared run and, when no scene was named, a scene to start in. The
 * option's callback hands both to SetUpStageStart, which fills the scene string in place.
 */
#include "shell/StageOption.h"

#include <string>

#include "menus/CheckpointStart.h"
#include "shell/NewRun.h"
#include "shell/RunState.h"
#include "shell/autopilot/AutopilotOption.h"

void SetUpStageStart(int stage, std::string& scene) {
  // The pop-up's scene tiles and the tiles made for later stages keep their own tables.
  checkpoint::BossLevels bosses = stage <= checkpoint::kSceneTiles
                                      ? checkpoint::BossLevelsOfStage(stage)
                                      : checkpoint::BossTierOfStage(stage);
  SetUpRunAtStage(MainRun(), stage, bosses.plane, bosses.ship, bosses.tank);
  // The run is already set up here, so a named scene changes only where it starts.
  if (!scene.empty()) return;
  int minimalLevel = 2;
  scene = std::to_string(checkpoint::TakeCheckpointScene(minimalLevel, -1));
}

std::vector<kp::GameOption> GameOptions() {
  return {{"--stage", "Start a run at stage N as a checkpoint start would (1 to 9999)", 1,
           kHighestStartStage,
           [](unsigned long long stage, std::string& scene) {
             SetUpStageStart(static_cast<int>(stage), scene);
           }},
          AutopilotOption()};
}
