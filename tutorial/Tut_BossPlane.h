#pragma once
// The tutorial's boss plane ("BossPlaneHOLDER_Ultimate"): the game's boss plane on the tutorial
// family's run state. The script places it (`FirstPositionBoss`) and, at the end, sends it
// `LaunchSecretWeapon`: three seconds later its secret weapon comes, whose touch destroys the
// plane. Its healths never grow with the stage and its hull is never painted; arming its first
// wave also starts the main gun's fire ("MainGunFireStart" to "PlaneMainGunHolder"); the later
// waves are armed at once; once it has arrived the plane's turn animation and the time scale
// are back to normal, and the dialog and the plane's coordinates are left as they are.

#include "bosses/BossVehicle.h"

class Tut_BossPlane : public BossPlane {
  KP_COMPONENT(Tut_BossPlane)
  Tut_BossPlane() { JoinFamily(Family::Tutorial); }

  kp::Ptr<kp::Object> bossSecretWeapon;  // inactive until launched
  static constexpr float kSecretWeaponDelay = 3;
  static constexpr int kFirstOffsetY = 7;
  static constexpr int kFightOffsetY = 8;
  static constexpr float kDepth = -19.5f;

  void FirstPositionBoss();
  void LaunchSecretWeapon();
  void LaunchSecretWeaponWithDelay();

 protected:
  int HealthStage(int stage) const override;
  bool TintsHull() const override { return false; }
  float WaveDelay() const override { return 0; }
  bool ArrivalResetsFlight() const override { return false; }
  void FirstWaveArmed() override;
  void Arrived() override;
};
