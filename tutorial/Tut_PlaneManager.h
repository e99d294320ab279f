#pragma once
// The tutorial level's flight controller: the game's flight controller on the tutorial
// family's run state, whose plane always flies with every gun at the top level (the tutorial
// tables). It has no back-key routing to the pop-ups; a touch during a boss scene speeds the
// scene up instead of the dialog; touching again in slow time waits 0.02 s and hands normal
// time to the tutorial's interface. It serves the script's super-weapon lesson
// (Run().tutorialEvents): the start tap starts the timeline, a finger lifted while the lesson
// waits for it opens the weapons, and while the lesson forces a weapon the finger steers nothing.

#include "plane/PlaneManager.h"

class Tut_PlaneManager : public PlaneManager {
  KP_COMPONENT(Tut_PlaneManager)
  Tut_PlaneManager() { JoinFamily(Family::Tutorial); }

 protected:
  void HandleBackKey() override {}
  void OnBossSceneTouch() override;
  float NormalTimeDelay() const override { return 0.02f; }
  void RestoreTimeScale() override;
  bool SteeringAllowed() const override;
  bool OnFingerLifted() override;
  void OnStartCircleTapped() override;
};
