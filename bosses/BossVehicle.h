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

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "shell/RunMember.h"

namespace kp {
class Text;
}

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
  int eventCounter = 0;           // not used
  kp::Ptr<kp::Text> healthText;   // "BossHealthBar/HealthBarText"; looked up, never written
  // The hull colours a boss from stage 10 on is painted with, one drawn at random.
  std::array<kp::Color, 6> bossColors{{{1.0f, 0.89f, 0.0f, 1.0f},
                                       {0.86f, 0.85f, 0.78f, 1.0f},
                                       {0.87f, 0.12f, 0.0f, 1.0f},
                                       {0.9f, 0.71f, 0.4f, 1.0f},
                                       {0.1f, 0.56f, 0.56f, 1.0f},
                                       {0.34f, 0.4f, 0.33f, 1.0f}}};

  void Start() override;  // creation: the boss is called in
  void LateUpdate() override;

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
  // Slows the rig by 0.2 a frame to `bgMovingSpeed`, then asks to be placed and arrives.
  kp::Routine AdjustCameraSpeedForBoss();
  void DestroyBoss();
  void StopBossExplosion();
  void BossDestroyed();
  void ResetCameraPosition();
  void StartLoadNewStage();
  kp::Routine TurnOffDamageSprite();

  // Creation's steps, for the creation itself and for tests.
  void ScalePartHealths(int stage, int mainGunLvl);
  void SetWaveSizes();
  // Paints the hull's listed sprites (ColorThePlane, ColorTheShip, ColorTheTank).
  void ColorTheBoss(kp::Color color);
  // The part list of `bossLevel` (any level but 1 and 2 takes the level-3 list).
  std::vector<kp::Ptr<kp::Object>>& CurrentParts();
  bool Destroyed() const { return destroyed_; }

  // What tells the three kinds apart, as data: the wave sizes by level, the movement clip and
  // sounds, how the boss falls, the sprites the tint reaches (paths under the boss).
  struct WaveSizes {
    int first, second, third, wings;
  };
  struct VehicleKind {
    std::array<WaveSizes, 3> waves;  // levels 1, 2 and 3
    const char* movementClip;
    const char* movementSound;      // "": the arrival clip's own event plays it (the plane)
    const char* stopMovementSound;  // operations of the sound manager
    bool leftBehind;                // a boss on the ground or the water
    float destroyedDelay;
    float explosionDelay;
    const std::vector<std::string>* tintPaths;
  };
  virtual const VehicleKind& Kind() const;

 protected:
  // Hooks for a variant (the tutorial's boss): the stage its creation scales the part healths
  // by, whether it paints the hull from stage 10 on, how long a wave waits before it is armed,
  // whether the arrival puts the dialog and the plane's coordinates back, and what follows the
  // arming of the first wave and the arrival.
  virtual int HealthStage(int stage) const { return stage; }
  virtual bool TintsHull() const { return true; }
  virtual float WaveDelay() const;
  virtual bool ArrivalResetsFlight() const { return true; }
  virtual void FirstWaveArmed() {}
  virtual void Arrived() {}

  // What each class adds: its part-kind healths (the doubled ones sit in mirrored pairs), the
  // wave sizes by level, the sprites its tint reaches.
  struct PartKind {
    int* health;
    bool doubled;
    bool mainGun;
  };
  virtual std::vector<PartKind> PartKinds() { return {}; }

 private:
  // Arms the parts [from, from + count) of the current list: collider on, "FireAway" sent.
  // The number of parts armed.
  int ArmParts(int from, int count);
  // Arms wave 2 or 3 after its 0.75 s; a wave with no part at all hands over at once (the
  // third, the main gun: the boss falls).
  kp::Routine ArmWave(int wave);
  void ReportShortList();
  bool destroyed_ = false;
  bool reportedLevel_ = false;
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
  const VehicleKind& Kind() const override;

 protected:
  std::vector<PartKind> PartKinds() override;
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
  const VehicleKind& Kind() const override;

 protected:
  std::vector<PartKind> PartKinds() override;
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
  const VehicleKind& Kind() const override;

 protected:
  std::vector<PartKind> PartKinds() override;
};
