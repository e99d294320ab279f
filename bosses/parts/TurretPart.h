#pragma once
// A boss part that fires aimed bursts of bullets: its barrel turns to the player every frame;
// armed, it fires `burstLimit` shots `fireRate` apart, rests `burstDelay`, and again. Each shot
// is a copy of the first child of `bulletPool`, kept and fired again once it is back; the copies
// of two bursts are made when it is armed.

#include <vector>

#include "bosses/parts/BossPart.h"

class TurretPart : public BossPart {
  KP_COMPONENT(TurretPart)

  kp::Ptr<kp::Object> turretGun;   // the barrel that turns
  kp::Ptr<kp::Object> bulletPool;  // its first child is the bullet every shot copies
  float fireRate = 0.4f;           // seconds between the shots of a burst
  float fireRateCounter = 0;       // not read
  int bulletIndex = 0;             // stays 0
  int burstCount = 0;              // shots of the burst so far
  int burstLimit = 5;
  bool alreadyInvokedReset = false;
  float burstDelay = 3.5f;               // seconds from the tick after a burst to the next burst
  kp::Ptr<kp::Animation> turretArrival;  // played when it is armed, where it has one

  void Update() override;
  void FireAway() override;
  void TargetAndFire();
  void Fire();
  void FireBullet();
  void ResetBurstCount();

  // The barrel's rotation whose local -y axis points along (dx, dy).
  static kp::Quat Aim(float dx, float dy);
  // The fire of a turret of a boss at `bossLevel`: shots per burst, seconds between them, the
  // rest after a burst and the bullets' speed; false for a level with none (the defaults stay).
  struct FireLevel {
    float fireRate;
    int burstLimit;
    float burstDelay;
    float bulletSpeed;
  };
  static bool FireLevelOf(int bossLevel, FireLevel& out);

 protected:
  void Create() override;
  void StopAttack() override { CancelInvoke("Fire"); }
  // Hooks for a variant: what a shot deals at `stage`, and what else a shot is told as it
  // leaves the barrel (before it flies).
  virtual int ShotDamage(int stage) const { return stage * 10 + description_.baseDamage; }
  virtual void AimShot(kp::Object& /*shot*/) {}

 private:
  // The copies made so far; one that is back (available) is fired again.
  std::vector<kp::Ptr<kp::Object>> shots_;
  kp::Object* FreeShot();
  // One more copy, kept (as the original is: parked and inactive).
  kp::Object* MakeShot();
};
