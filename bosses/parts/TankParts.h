#pragma once
// The weapon parts of the tank boss: the bottom turrets on the wheels (first wave), the top
// turret, the middle turrets and laser guns on the wings and the aimed cannon (second), the
// main gun (third).

#include "bosses/parts/LaserPart.h"
#include "bosses/parts/MainGunPart.h"
#include "bosses/parts/TurretPart.h"
#include "bosses/parts/WingLaserBase.h"

class BottomTurretTank : public TurretPart {
  KP_COMPONENT(BottomTurretTank)
  kp::Ptr<BossTank> bossTank;
  kp::Ptr<kp::Object> wheelHit1, wheelHit2, wheelHit3, wheelHit4, wheelHit5, wheelHit6, turretHit;
  kp::Ptr<kp::Object> damagedTurret, wheelObjectDamaged1, wheelRendererDamaged2;

 protected:
  void Describe(PartDescription& d) override;
};

class TopTurretTank : public TurretPart {
  KP_COMPONENT(TopTurretTank)
  kp::Ptr<BossTank> bossTank;
  kp::Ptr<kp::Object> turretHit;
  kp::Ptr<kp::Object> damagedTurret, bumperNormal, bumperDamaged;

 protected:
  void Describe(PartDescription& d) override;
};

class MiddleTurretTank : public TurretPart {
  KP_COMPONENT(MiddleTurretTank)
  kp::Ptr<BossTank> bossTank;
  kp::Ptr<kp::Object> turretHit, wingHit;
  kp::Ptr<kp::Object> damagedTurret, normalWing, damagedWing;

 protected:
  void Describe(PartDescription& d) override;
};

class LaserGunTank : public WingLaserBase {
  KP_COMPONENT(LaserGunTank)
  LaserGunTank() { health = 20; }
  kp::Ptr<BossTank> bossTank;

 protected:
  void Describe(PartDescription& d) override;
};

// The cannon turns toward the player (at most 60 degrees off straight down, 24 degrees a
// second); its door opens 11.5 s after it is made and it fires from then on; armed, its pipes
// can be hit. What turns is `cannonGun` (the cannon's looks, its beam and its hit box under one
// holder), or the part's own object without one.
class CannonTank : public LaserPart {
  KP_COMPONENT(CannonTank)
  kp::Ptr<BossTank> bossTank;
  kp::Ptr<kp::Object> baseHit, pipe1Hit, pipe2Hit, pipe3Hit;
  kp::Ptr<kp::Object> damaged;
  kp::Ptr<kp::Animation> shotAnimation;  // on the part's great-grandparent
  kp::Ptr<kp::Animation> doorAnimation;
  kp::Ptr<kp::Object> cannonGun;

  static constexpr float kDoorOpensAfter = 11.5f;
  static constexpr float kMaxAngle = 60;
  static constexpr float kTurnDegreesPerSecond = 200 * 0.12f;

  void Update() override;
  void FireAway() override;
  void TurnOnPipeColliders();
  // The cannon's angle about z toward a player at (dx, dy) from it, within the cannon's reach.
  static float AimAngle(float dx, float dy);

 protected:
  void Describe(PartDescription& d) override;
  void Create() override;
};

class TankMainGun : public MainGunPart {
  KP_COMPONENT(TankMainGun)
  TankMainGun() { health = 25; }
  kp::Ptr<BossTank> bossTank;

 protected:
  void Describe(PartDescription& d) override;
  const GunData& Gun() const override;
};
