#pragma once
// The tutorial level's flight controller: the game's flight controller on the tutorial
// family's run state, whose plane always flies with every gun at the top level (the tutorial
// tables). It has no back-key routing to the pop-ups; a touch during a boss scene speeds the
// scene up instead of the dialog; touching again in slow time waits 0.02 s and hands normal
// time to the tutorial's interface.

#include "plane/PlaneManager.h"

class Tut_PlaneManager : public PlaneManager {
  KP_COMPONENT(Tut_PlaneManager)
  Tut_PlaneManager() { JoinFamily(Family::Tutorial); }

 protected:
  void HandleBackKey() override {}
  void OnBossSceneTouch() override;
  float NormalTimeDelay() const override { return 0.02f; }
  void RestoreTimeScale() override;
};
