#pragma once
// The weapon parts of the plane boss: the small wing turrets and the tail gun (first wave),
// the wing turrets and wing laser guns (second wave, on the wings), the main gun (third).

#include "bosses/parts/LaserPart.h"
#include "bosses/parts/MainGunPart.h"
#include "bosses/parts/TurretPart.h"

class SmallWingTurret : public TurretPart {
  KP_COMPONENT(SmallWingTurret)
  kp::Ptr<BossPlane> bossPlane;
  kp::Ptr<kp::Object> turretHit, wingHit;
  kp::Ptr<kp::Object> normalWing, damagedTurret, damagedWing;

 protected:
  void Describe(PartDescription& d) override;
};

class TailGun : public LaserPart {
  KP_COMPONENT(TailGun)
  kp::Ptr<BossPlane> bossPlane;
  kp::Ptr<kp::Object> tailGunHit, tailGunBodyHit;
  kp::Ptr<kp::Object> damaged;
  kp::Ptr<kp::Animation> shotAnimation;  // on the part's grandparent

 protected:
  void Describe(PartDescription& d) override;
};

// On a wing whose holder's name holds "1" it is the large turret, else the small one.
class WingTurret : public TurretPart {
  KP_COMPONENT(WingTurret)
  kp::Ptr<BossPlane> bossPlane;
  kp::Ptr<kp::Object> turretHit, wingHit;
  kp::Ptr<kp::Object> damagedTurret, normalWing, damagedWing;
  kp::Ptr<kp::Object> EngineLaserGunLargeNormal, EngineLaserGunLargeDamaged;
  kp::Ptr<kp::Object> EngineLaserGunSmallNormal, EngineLaserGunSmallDamaged;

 protected:
  void Describe(PartDescription& d) override;
};

// The small gun when its holder's name holds "Small", else the large one.
class WingLaserGun : public LaserPart {
  KP_COMPONENT(WingLaserGun)
  WingLaserGun() { health = 20; }
  kp::Ptr<BossPlane> bossPlane;
  kp::Ptr<kp::Animation> LaserGunFire;  // the shot
  kp::Ptr<kp::Object> EngineHit, LaserGunRootHit, LaserGunHit, LaserGunBodyHit, wingHit;
  kp::Ptr<kp::Object> wingNormal, wingDamaged;
  kp::Ptr<kp::Object> otherLaserGunEngineNormal, otherLaserGunEngineDamaged;
  kp::Ptr<kp::Object> LaserGunEngineDamaged, LaserGunRootNormal;

 protected:
  void Describe(PartDescription& d) override;
};

class MainGun : public MainGunPart {
  KP_COMPONENT(MainGun)
  MainGun() { health = 25; }
  kp::Ptr<BossPlane> bossPlane;

 protected:
  void Describe(PartDescription& d) override;
  const GunData& Gun() const override;
  bool KillingHitEndsTheBoss() const override { return true; }
};
