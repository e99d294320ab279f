#pragma once
// A plain goblin boss vehicle (a bomber plane, a gunboat or a heavy tank) that holds a stage's
// end until the full bosses with their weapon parts come. Made hidden by the level generator,
// it is called in, slows the camera rig to its own speed, takes its place above the camera and
// keeps it, fires from the scene's shared enemy bullet pool, takes the player's weapons like an
// enemy does, and when it falls it explodes, clears the stage and starts the next one.
//
// Its object: the boss, under it child [0] "AnimationHolder" (the arrival as its default clip,
// the movement clip, "DeathAnimation") with the hull, whose trigger shape and `BossHitBox` move
// with the art, beside it "BossHit" (the hit flash) and "Muzzle" children, the points it
// fires from.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

namespace kp {
class Renderer;
}

class BossStandIn : public kp::Component, public RunMember {
  KP_COMPONENT(BossStandIn)

  int availableTerrainType = -1;  // what it needs under it; -1 any
  float bgMovingSpeed = 3;        // the rig's speed during the fight
  int bossLevel = 1;              // 1 to 3
  int health = 2000;              // authored; grows with the stage and the main gun at creation
  int healthStart = 0;
  float fireRate = 1.2f;  // seconds between salvos, one bullet from each muzzle
  std::string movementClip = "BossPlaneMovement1";
  // The sound manager's operations of its engines ("Play_BossShipMovement"); empty: none.
  std::string movementSound, stopMovementSound;
  float destroyedDelay = 9;  // seconds from the fall to the stage clear
  float explosionDelay = 5;  // seconds the explosion sound lasts
  // A boss on the ground or the water (the ship, the tank) is left behind as it burns while
  // the rig eases on at 4.5; the plane's wreck keeps its place above the camera.
  bool leftBehind = false;
  int cameraOffsetY = 7;
  bool bossCanMove = false;  // keeps its height above the camera
  bool armed = false;        // in place: it fires and can be hit

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter2D(kp::Collider2D& other) override;
  void OnTriggerExit2D(kp::Collider2D& other) override;

  // --- messages of the level generator ---
  void GetAvailableTerrainType();
  void AdjustSpeed();
  void SetCameraOffsetY();
  // Slows the rig by 0.2 a frame to `bgMovingSpeed`, then asks to be placed and arrives.
  kp::Routine AdjustCameraSpeedForBoss();

  void TakeDamage(int damage);
  kp::Routine DoContinuousDamage(int damage);
  void DestroyBoss();
  void StopBossExplosion();
  void BossDestroyed();
  void ResetCameraPosition();
  void StartLoadNewStage();

  // The health a boss authored with `authored` has at `stage` against a main gun at `mainGunLvl`.
  static int ScaledHealth(int authored, int stage, int mainGunLvl);
  bool Dead() const { return dead_; }

 private:
  void Fire();
  void StopMovementSound();
  kp::Ptr<kp::Renderer> hitFlash_;
  kp::Ptr<kp::Object> bulletPool_;  // the scene's "EnemyBulletPool"
  double flashEnds_ = -1;
  float fireCounter_ = 0;
  bool beam_ = false;
  bool dead_ = false;
};

// The boss's hull: what touches it or hits it (the laser's ray) reaches the boss above it.
class BossHitBox : public kp::Component {
  KP_COMPONENT(BossHitBox)
  void OnTriggerEnter2D(kp::Collider2D& other) override;
  void OnTriggerExit2D(kp::Collider2D& other) override;
  void TakeDamage(int damage);
};
