#pragma once
// A pooled gun bullet (main and wing guns): parked off-screen until its gun asks for a launch,
// then it flies up from the muzzle until it passes the top of the play area. Its two children are
// the barrels (each with a launch animation), each with one tagged bullet sprite that a hit may
// hide.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class PlaneManager;

// What a gun's pool holds: a bullet parked until its gun launches it. The parked bullets of a
// pool wait heaped on one spot; their shapes are switched off meanwhile, so they touch nothing.
class PoolBullet : public kp::Component {
 public:
  bool available = true;        // parked, free to launch
  bool initialized = false;     // asked to launch
  kp::Ptr<PlaneManager> owner;  // the flight controller whose gun made the pool

 protected:
  // The shapes of the bullet sprites, two levels down (under the barrels or the holders).
  void SetShapesOn(bool on);
};

class Bullet : public PoolBullet {
  KP_COMPONENT(Bullet)
  static inline int speed = 70;

  void Awake() override;
  void Update() override;
  void PlayBulletLaunchAnimation();
};

// The side gun's pair: two halves that fan out to the sides.
class SideBullet : public PoolBullet {
  KP_COMPONENT(SideBullet)
  static inline int speed = 35;
  float angle = 60;
  kp::Vec3 direction;
  kp::Vec3 minusDirection;
  kp::Ptr<kp::Object> leftBulletHolder, rightBulletHolder, leftBullet, rightBullet;

  void Awake() override;
  void Update() override;

 private:
  void Park();
};

// Marks what a gun's bullets carry; no behaviour.
class MainGunDamage : public kp::Component {
  KP_COMPONENT(MainGunDamage)
};
class WingGunDamage : public kp::Component {
  KP_COMPONENT(WingGunDamage)
};
class SideGunDamage : public kp::Component {
  KP_COMPONENT(SideGunDamage)
};
