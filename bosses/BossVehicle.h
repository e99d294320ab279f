#pragma once
// A boss vehicle: a plane, a ship or a tank at level 1, 2 or 3. Its weapon parts are child
// objects with components of their own; the vehicle owns the boss's total health and its bar,
// scales the parts' health to the stage and the player's main gun, tints the hull from stage 10
// on, arms the three waves of parts, brings the boss in by slowing the camera rig, keeps it at
// its height above the camera and, when the main gun has fallen, runs the destruction and hands
// the game back to the level generator.
//
// `BossVehicle` is written once; `BossPlane`, `BossShip` and `BossTank` add their part-kind
// healths, their wave sizes and the sprites they tint.

#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "shell/RunMember.h"

class BossVehicle : public kp::Component, public RunMember {
  KP_COMPONENT(BossVehicle)
  int availableTerrainType = -1;  // terrain the boss needs under it; -1 any
  float bgMovingSpeed = 3;        // the rig's speed during the fight
  int health = 0;                 // remaining total; the parts subtract from it
  int bossLevel = 1;
  int levelOfDestruction = 1;
  std::vector<kp::Ptr<kp::Object>> TurretsLevel1, TurretsLevel2, TurretsLevel3;
  int turretsFirstWave = 0, turretsSecondWave = 0, turretsThirdWave = 0;
  int currentWave = 0;  // parts of the current wave still standing
  int leftWingCount = 0, rightWingCount = 0;
  int cameraOffsetY = 7;
  bool bossCanMove = false;
  kp::Ptr<kp::Object> camera;
  float healthFillRate = 1;
  int healthStart = 0;
  kp::Ptr<kp::Object> healthBar;  // "BossHealthBar"
  int factorX = -20;              // health per main-gun level of the player
  int factorY = 1300;             // health per part kind

  // --- messages and delayed calls ---
  void GetAvailableTerrainType();
  void AdjustSpeed();
  void SetCameraOffsetY();
  void FireAway();
  void EnableSecondWave();
  void EnableThirdWave();
  kp::Routine EnableSecondWaveCoroutine();
  kp::Routine EnableThirdWaveCoroutine();
  void SetHealthBar();
  void DestroyBoss();
  void StopBossExplosion();
  void BossDestroyed();
  void ResetCameraPosition();
  void StartLoadNewStage();
  kp::Routine TurnOffDamageSprite();

 protected:
  // What each class adds: its part-kind healths (the doubled ones sit in mirrored pairs), the
  // wave sizes by level, the sprites its tint reaches.
  struct PartKind {
    int* health;
    bool doubled;
    bool mainGun;
  };
  virtual std::vector<PartKind> PartKinds() { return {}; }
};

class BossPlane : public BossVehicle {
  KP_COMPONENT(BossPlane)
  int smallWingTurretHealth = 0;
  int tailGunHealth = 0;
  int wingTurretSmallHealth = 0;
  int wingTurretLargeHealth = 0;
  int wingLaserGunSmallHealth = 0;
  int wingLaserGunLargeHealth = 0;
  int mainGunHealth = 0;
  void ColorThePlane(kp::Color color);
};

class BossShip : public BossVehicle {
  KP_COMPONENT(BossShip)
  int bottomGunHealth = 0;
  int turretBottomHealth = 0;
  int turretMiddleHealth = 0;
  int turretTopHealth = 0;
  int middleLaserGunHealth = 0;
  int mainGunHealth = 0;
  void ColorTheShip(kp::Color color);
};

class BossTank : public BossVehicle {
  KP_COMPONENT(BossTank)
  int cannonHealth = 0;
  int turretBottomHealth = 0;
  int turretMiddleHealth = 0;
  int turretTopHealth = 0;
  int laserGunHealth = 0;
  int mainGunHealth = 0;
  void ColorTheTank(kp::Color color);
};
