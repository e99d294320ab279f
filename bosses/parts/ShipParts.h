#pragma once
// The weapon parts of the ship boss: the bottom turrets and the laser gun behind its door
// (first wave), the top turrets and the middle turrets and laser guns on the wings (second),
// the main gun (third).

#include "bosses/parts/LaserPart.h"
#include "bosses/parts/MainGunPart.h"
#include "bosses/parts/TurretPart.h"
#include "bosses/parts/WingLaserBase.h"

class BottomTurret : public TurretPart {
  KP_COMPONENT(BottomTurret)
  kp::Ptr<BossShip> bossShip;
  kp::Ptr<kp::Object> turretHit, damagedTurret;

 protected:
  void Describe(PartDescription& d) override;
};

// Its door opens 2 s after it is armed; it can be hit once the door is open.
class BottomLaserGun : public LaserPart {
  KP_COMPONENT(BottomLaserGun)
  kp::Ptr<BossShip> bossShip;
  kp::Ptr<kp::Object> tailGunHit, tailGunBodyHit, tailGunRootHit, engineHit;
  kp::Ptr<kp::Object> damaged;
  kp::Ptr<kp::Animation> shotAnimation;  // on the part's grandparent
  kp::Ptr<kp::Animation> doorAnimation;

  void FireAway() override;
  void LaserArrival() override;

 protected:
  void Describe(PartDescription& d) override;
};

class TopTurret : public TurretPart {
  KP_COMPONENT(TopTurret)
  kp::Ptr<BossShip> bossShip;
  kp::Ptr<kp::Object> turretHit, damagedTurret;

 protected:
  void Describe(PartDescription& d) override;
};

class MiddleTurret : public TurretPart {
  KP_COMPONENT(MiddleTurret)
  kp::Ptr<BossShip> bossShip;
  kp::Ptr<kp::Object> turretHit, wingHit;
  kp::Ptr<kp::Object> damagedTurret, normalWing, damagedWing;

 protected:
  void Describe(PartDescription& d) override;
};

class MiddleLaserGun : public WingLaserBase {
  KP_COMPONENT(MiddleLaserGun)
  MiddleLaserGun() { health = 20; }
  kp::Ptr<BossShip> bossShip;
  kp::Ptr<kp::Object> LaserGunRootNormal;

 protected:
  void Describe(PartDescription& d) override;
};

class ShipMainGun : public MainGunPart {
  KP_COMPONENT(ShipMainGun)
  ShipMainGun() { health = 25; }
  kp::Ptr<BossShip> bossShip;

 protected:
  void Describe(PartDescription& d) override;
  const GunData& Gun() const override;
};
