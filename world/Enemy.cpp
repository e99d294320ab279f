// The enemy: what it is made with, its gun and when it may fire. Contacts and hits are in
// EnemyContacts.cpp, the death and what it pays in EnemyDeath.cpp.
#include "world/Enemy.h"

#include <string>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "profile/PlaneProfile.h"
#include "profile/StageProgress.h"
#include "shell/SoundManager.h"
#include "world/EnemyBullet.h"
#include "world/EnemyDamage.h"
#include "world/EnemyPoolShot.h"
#include "world/EnemyStats.h"

namespace {

// A sub-kind field must name one of its family's sub-kinds.
template <class Kind>
auto SubKindOf(world::EnemyType family) {
  // An empty string accepts the value, any other text is the refusal. With n sub-kinds, 0 to n - 1
  // pass: a family of 4 takes 3 and refuses 4.
  return [family](const Kind& value) -> std::string {
    int n = world::SubKindCount(family);
    int v = static_cast<int>(value);
    if (v >= 0 && v < n) return "";
    return "must be a sub-kind from 0 to " + std::to_string(n - 1);
  };
}

}  // namespace

KP_REGISTER(Enemy) {
  using world::EnemyType;
  // What the code looks up by name (held to the content by the content check).
  t.NeedsObject("EnemyBulletPool");
  t.NeedsChild("EnemyHIT");
  t.NeedsChild("BulletPool");
  t.NeedsChildClip("..", "Death");
  t.NeedsTemplate("StarHolder");
  t.NeedsTemplate("Collectables/PowerUp_{Health,DoubleStars,Magnet,Shield,Armor}");
  t.Field("HasGun", &Enemy::HasGun);
  t.CheckedField("TypeOfEnemy", &Enemy::TypeOfEnemy, [](const EnemyType& type) -> std::string {
    int v = static_cast<int>(type);
    return v >= 0 && v < world::kEnemyTypeCount ? "" : "must be a family from 0 to 4";
  });
  // Each sub-kind field is held to its own family's count, whichever family TypeOfEnemy names.
  t.CheckedField("AirBasicReference", &Enemy::AirBasicReference,
                 SubKindOf<world::AirBasic>(EnemyType::AirBasic));
  t.CheckedField("AirIntermediateReference", &Enemy::AirIntermediateReference,
                 SubKindOf<world::AirIntermediate>(EnemyType::AirIntermediate));
  t.CheckedField("AirAdvancedReference", &Enemy::AirAdvancedReference,
                 SubKindOf<world::AirAdvanced>(EnemyType::AirAdvanced));
  t.CheckedField("GroundAndWaterStaticReference", &Enemy::GroundAndWaterStaticReference,
                 SubKindOf<world::GroundAndWaterStatic>(EnemyType::GroundAndWaterStatic));
  t.CheckedField("GroundAndWaterMobileReference", &Enemy::GroundAndWaterMobileReference,
                 SubKindOf<world::GroundAndWaterMobile>(EnemyType::GroundAndWaterMobile));
  t.View("health", [](const Enemy& e) { return e.health; });
  t.View("damage", [](const Enemy& e) { return e.damage; });
  t.View("currentMaxStage", [](const Enemy& e) { return e.currentMaxStage; });
  t.View("canShoot", [](const Enemy& e) { return e.canShoot; });
  t.View("continuousDamage", [](const Enemy& e) { return e.continuousDamage; });
  t.View("fireRateCounter", [](const Enemy& e) { return e.fireRateCounter; });
  t.View("dying", [](const Enemy& e) { return e.Dying(); });
  t.Op("TakeDamage", &Enemy::TakeDamage);
  t.Op("FireBullet", &Enemy::FireBullet);
  t.Op("CoinsOnDeath", &Enemy::CoinsOnDeath);
  t.Op("CollectableOnDeath", &Enemy::CollectableOnDeath);
  t.Op("GoblinKamikazaLaugh", &Enemy::GoblinKamikazaLaugh);
  t.Op("Flash", &Enemy::Flash);
  t.Op("DoContinuousDamage", &Enemy::DoContinuousDamage);
}

int Enemy::SubKind() const {
  switch (TypeOfEnemy) {
    case EnemyType::AirBasic:
      return static_cast<int>(AirBasicReference);
    case EnemyType::AirIntermediate:
      return static_cast<int>(AirIntermediateReference);
    case EnemyType::AirAdvanced:
      return static_cast<int>(AirAdvancedReference);
    case EnemyType::GroundAndWaterStatic:
      return static_cast<int>(GroundAndWaterStaticReference);
    case EnemyType::GroundAndWaterMobile:
      return static_cast<int>(GroundAndWaterMobileReference);
  }
  // Reached only when TypeOfEnemy holds a value outside the five families.
  return 0;
}

void Enemy::Awake() {
  kp::Engine& engine = kp::Engine::Current();
  thisEnemy = GetObject();
  enemyBulletPool = engine.FindPath("EnemyBulletPool");  // a root of every gameplay scene
  if (!HasGun)
    if (kp::Object* gun = object().Find("BulletPool")) engine.Destroy(gun);

  world::EnemyHealth made = WorkOutHealth();
  health = made.health;
  // Kept because TakeDamage shows the damaged look once health * 2 is no more than this. From 51,
  // a hit leaving 26 does not show it (52), one leaving 25 does (50).
  healthAtStart_ = health;
  if (made.laughs) Invoke("GoblinKamikazaLaugh", 0.5f);

  fireRate = 1.75f;
  mainCamera_ = kp::Camera::Main();
  damage = WorkOutBulletDamage();

  if (kp::Object* flash = object().Find("EnemyHIT")) hitFlash_ = flash->Get<kp::Renderer>();
  for (int i = 0; i < object().ChildCount(); ++i)  // optional: looked for without a log line
    if (kp::Object* look = object().Child(i); look->name == "EnemyDamaged")
      damagedLook_ = look->Get<kp::Renderer>();
  // The "Death" clip plays on the parent, so without this link Die switches the object off at once
  // and Dying rests on its own flag alone.
  if (kp::Object* parent = object().Parent()) parentAnimation_ = parent->Get<kp::Animation>();
  isHelicopter_ = object().name.find("Helicopter") != std::string::npos;
  ownSound_ = object().Get<kp::AudioSource>();
}

// currentMaxStage is refreshed before the call that takes it. Weapon levels and stage are read at
// this moment, so later changes to them do not alter the health Awake stored.
world::EnemyHealth Enemy::WorkOutHealth() {
  currentMaxStage = profile::TrustedMaxStage();
  return world::WorkOutEnemyHealth(TypeOfEnemy, SubKind(), profile::PlaneLevels(Run().kobbinPlane),
                                   Run().levelGenerator.currentStage, currentMaxStage);
}

int Enemy::WorkOutBulletDamage() const {
  return world::EnemyBulletDamage(Run().levelGenerator.currentStage, *Run().kobbinPlane.tables);
}

bool Enemy::RotorSoundAllowed() const { return SoundManager::soundOn == 1; }

// Looks the camera up again whenever the link is empty, so an enemy made before the camera still
// finds it. On false y is left untouched, and callers must test the result before using it.
bool Enemy::CameraY(float& y) {
  if (!mainCamera_) mainCamera_ = kp::Camera::Main();
  if (!mainCamera_) return false;
  y = mainCamera_->transform().Position().y;
  return true;
}

void Enemy::Update() {
  // Ends the flash that TakeDamage started by setting flashEnds_. It stands before the gun test
  // below so that unarmed enemies, and those not allowed to fire, lose their flash too.
  if (flashEnds_ >= 0 && kp::Time::time() >= flashEnds_) {
    flashEnds_ = -1;
    if (hitFlash_) hitFlash_->SetEnabled(false);
  }
  if (!HasGun || !canShoot) return;
  // The counter moves only while firing is allowed and starts at 0, so the first shot waits a full
  // interval. The frame that fires adds no time: with 0.5 s frames it reaches 2.0 on the fourth
  // and fires on the fifth.
  if (fireRateCounter >= fireRate) {
    FireBullet();
    fireRateCounter = 0;
  } else {
    fireRateCounter += kp::Time::deltaTime();
  }
}

void Enemy::FireBullet() {
  float cameraY = 0;
  // An enemy 22 or more below the camera's middle holds its fire: with the camera at 100, none at
  // 78 or lower. Update still resets the counter, so the next try comes an interval later. Without
  // a camera the height is not tested and the shot goes out.
  if (CameraY(cameraY) && transform().Position().y <= cameraY - kOutOfPlay) return;
  world::FireFromEnemyPool(Run(), enemyBulletPool.Get(), transform().Position(), damage);
}

void Enemy::OnBecameVisible() {
  // A wreck can come into view while its clip runs, so both tests are needed to keep Die's
  // canShoot = false standing.
  if (health > 0 && !Dying()) canShoot = true;
  if (isHelicopter_ && ownSound_ && !ownSound_->IsPlaying() && RotorSoundAllowed())
    ownSound_->Play();
}

void Enemy::OnBecameInvisible() {
  float cameraY = 0;
  // Only an enemy that has dropped more than 22 below the camera's middle loses its permission to
  // fire. One that leaves by the side or the top keeps it, and its counter runs on.
  if (CameraY(cameraY) && transform().Position().y < cameraY - kOutOfPlay) canShoot = false;
  if (isHelicopter_ && ownSound_ && ownSound_->IsPlaying() && RotorSoundAllowed())
    ownSound_->Stop();
}
