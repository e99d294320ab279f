#pragma once
// A checkpoint tile made at run time (stage 26 and later): the play button's start at its own
// stage. It reads "NumOfPlays" from the store, its bosses all start at the same level, and it
// keeps its own lowest scene for a refilled shuffle bag (the bag is the play button's).

#include "menus/CheckpointStart.h"
#include "menus/MenuRunState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class StartSceneFromCheckpoint : public kp::Component {
  KP_COMPONENT(StartSceneFromCheckpoint)
  int startingStage = checkpoint::kSceneTiles + 1;

  void ContinueFromStage();
  void DisableCheckpointButtons() { checkpoint::DisableCheckpointButtons(); }
  kp::Routine moneyCounter(int kolicina);
  kp::Routine StarFromStage() {
    return checkpoint::StarFromStage(&Menus().startSceneFromCheckpoint.minimalLevel);
  }
};
