#pragma once
// An ordinary enemy: goblin planes, helicopters, jet-pack goblins, mines, turrets, catapults,
// tanks and ships. Its health is worked out from the player's weapon levels and the stage when
// it is made; once it has been seen an armed one fires from the scene's shared enemy bullet pool;
// every player weapon hurts it on contact; shot down it plays its parent's "Death" clip, pays
// score and stars and now and then drops a power-up.
//
// Its object: the enemy (layer "EnemyPlane", tag "Enemy") with a trigger shape, a child
// "EnemyHIT" whose renderer is the hit flash and a child "BulletPool" (the gun's marker, dropped
// when the enemy has no gun), under a parent whose Animation holds the flight clip and "Death".
// A child "EnemyDamaged", where there is one, shows once half its health is gone.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"
#include "world/EnemyStats.h"
#include "world/EnemyTables.h"

namespace kp {
class Camera;
class Renderer;
class AudioSource;
class Animation;
}  // namespace kp

class Enemy : public kp::Component, public RunMember {
  KP_COMPONENT(Enemy)
  using EnemyType = world::EnemyType;

  kp::Ptr<kp::Object> thisEnemy;        // its own object
  int damage = 0;                       // of one bullet it fires; worked out when it is made
  int health = 0;                       // left; worked out when it is made
  bool HasGun = false;                  // it fires
  int currentMaxStage = 1;              // the stage the profile vouches for, read when it is made
  bool canShoot = false;                // seen and alive: firing allowed
  kp::Ptr<kp::Object> enemyBulletPool;  // the scene's "EnemyBulletPool"
  float fireRate = 1.75f;               // seconds between shots
  float fireRateCounter = 0;            // seconds since the last shot
  EnemyType TypeOfEnemy = EnemyType::AirBasic;
  // The sub-kind within the family; only the one of the enemy's own family is read.
  world::AirBasic AirBasicReference{};
  world::AirIntermediate AirIntermediateReference{};
  world::AirAdvanced AirAdvancedReference{};
  world::GroundAndWaterStatic GroundAndWaterStaticReference{};
  world::GroundAndWaterMobile GroundAndWaterMobileReference{};
  bool continuousDamage = false;  // a laser or tesla beam is touching it

  // Distance beyond the view's middle, up or down, past which the enemy neither fires (below)
  // nor takes contacts (above).
  static constexpr float kOutOfPlay = 22;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(kp::Collider2D& other) override;
  void OnTriggerExit2D(kp::Collider2D& other) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  // A hit: it stands while the damage is not more than its health, otherwise it dies. An enemy
  // already shot down takes nothing more.
  void TakeDamage(int damage);
  // Claims the next slot of the shared pool; a slot still in flight is passed over.
  void FireBullet();
  // 0 to 4 stars scattered around the enemy.
  void CoinsOnDeath();
  // The next power-up of the plane's list, unless a boss fight is on.
  void CollectableOnDeath();
  void GoblinKamikazaLaugh();
  // The hit flash: "EnemyHIT" shows for 0.1 s. (A hit shows it through the enemy's own clock,
  // which makes no routine: a beam hits ten times a second.)
  kp::Routine Flash();
  // While a beam touches it: `damage` every 0.1 s.
  kp::Routine DoContinuousDamage(int damage);

  // The sub-kind of its own family.
  int SubKind() const;
  // Shot down, or its parent's "Death" clip runs: it pays nothing more and takes no more damage.
  bool Dying() const;
  // Tanks, turrets, catapults and ships stand on the ground or the water: the plane flies over
  // them, so neither it nor its shield bubble touches them; only the player's shots and
  // weapons do.
  bool OnTheGround() const {
    return TypeOfEnemy == EnemyType::GroundAndWaterStatic ||
           TypeOfEnemy == EnemyType::GroundAndWaterMobile;
  }

 protected:
  // The variants' hooks. Its health when it is made, from the plane of its family.
  virtual world::EnemyHealth WorkOutHealth();
  // The damage of one of its bullets.
  virtual int WorkOutBulletDamage() const;
  // Whether a kill counts towards the plane's next power-up (and may drop it).
  virtual bool CountsKills() const { return true; }
  // Whether a helicopter's own rotor loop may start and stop now.
  virtual bool RotorSoundAllowed() const;

 private:
  void Die();
  // The main camera's height; false when there is no main camera.
  bool CameraY(float& y);

  kp::Ptr<kp::Camera> mainCamera_;
  kp::Ptr<kp::Renderer> hitFlash_;     // the renderer of "EnemyHIT"
  kp::Ptr<kp::Renderer> damagedLook_;  // the renderer of "EnemyDamaged", if it has one
  int healthAtStart_ = 0;
  kp::Ptr<kp::AudioSource> ownSound_;       // a helicopter's rotor loop
  kp::Ptr<kp::Animation> parentAnimation_;  // plays the flight and "Death"
  double flashEnds_ = -1;  // game time the hit flash goes off; below 0: not showing
  bool isHelicopter_ = false;
  bool dying_ = false;
};
