/*
 * Runs one boss from its hidden start to the stage clear, with bossflow doing the shared steps.
 * Start fixes the scaled health; AdjustSpeed starts the approach, which ends by arming the boss
 * and switching its shapes on. From then on Update fires salvos, while trigger contacts and hit
 * box messages feed TakeDamage. The last hit leads to DestroyBoss, whose fall comes back later
 * through the registered operations. Firing and contacts need `armed` set and `dead_` clear, and
 * `dead_` is never cleared again.
 */
#include "bosses/BossStandIn.h"

#include <string>
#include <vector>

#include "bosses/BossFlow.h"
#include "bosses/BossStars.h"
#include "menus/PopUpHandler.h"
#include "plane/GameManager.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "shell/SoundManager.h"
#include "world/EnemyPoolShot.h"
#include "world/EnemyStats.h"
#include "world/LevelGenerator.h"
#include "world/PlayerHits.h"

namespace {

constexpr float kFlashSeconds = 0.1f;

void SetShapesOn(kp::Object& o, bool on) {
  std::vector<kp::Collider2D*> shapes;
  o.GetAllInChildren(shapes, true);
  for (kp::Collider2D* shape : shapes) shape->SetEnabled(on);
}

}  // namespace

KP_REGISTER(BossStandIn) {
  t.NeedsObject("EnemyBulletPool");
  t.NeedsChild("[0]/BossHit");
  t.NeedsChildClip("[0]", "DeathAnimation");
  t.Field("availableTerrainType", &BossStandIn::availableTerrainType);
  t.CheckedField("bgMovingSpeed", &BossStandIn::bgMovingSpeed, [](float s) -> std::string {
    return s >= 0 ? "" : "must be a speed of 0 or more";
  });
  t.CheckedField("bossLevel", &BossStandIn::bossLevel,
                 [](int l) -> std::string { return l >= 1 && l <= 3 ? "" : "must be 1, 2 or 3"; });
  t.CheckedField("health", &BossStandIn::health,
                 [](int h) -> std::string { return h >= 1 ? "" : "must be at least 1"; });
  t.CheckedField("fireRate", &BossStandIn::fireRate, [](float r) -> std::string {
    return r > 0 ? "" : "must be a number of seconds above 0";
  });
  t.Field("movementClip", &BossStandIn::movementClip);
  t.Field("movementSound", &BossStandIn::movementSound);
  t.Field("stopMovementSound", &BossStandIn::stopMovementSound);
  t.Field("leftBehind", &BossStandIn::leftBehind);
  t.Field("destroyedDelay", &BossStandIn::destroyedDelay);
  t.Field("explosionDelay", &BossStandIn::explosionDelay);
  t.View("healthStart", [](const BossStandIn& b) { return b.healthStart; });
  t.View("cameraOffsetY", [](const BossStandIn& b) { return b.cameraOffsetY; });
  t.View("bossCanMove", [](const BossStandIn& b) { return b.bossCanMove; });
  t.View("armed", [](const BossStandIn& b) { return b.armed; });
  t.Op("GetAvailableTerrainType", &BossStandIn::GetAvailableTerrainType);
  t.Op("AdjustSpeed", &BossStandIn::AdjustSpeed);
  t.Op("SetCameraOffsetY", &BossStandIn::SetCameraOffsetY);
  t.Op("AdjustCameraSpeedForBoss", &BossStandIn::AdjustCameraSpeedForBoss);
  t.Op("TakeDamage", &BossStandIn::TakeDamage);
  t.Op("DoContinuousDamage", &BossStandIn::DoContinuousDamage);
  t.Op("DestroyBoss", &BossStandIn::DestroyBoss);
  t.Op("StopBossExplosion", &BossStandIn::StopBossExplosion);
  t.Op("BossDestroyed", &BossStandIn::BossDestroyed);
  t.Op("ResetCameraPosition", &BossStandIn::ResetCameraPosition);
  t.Op("StartLoadNewStage", &BossStandIn::StartLoadNewStage);
}

KP_REGISTER(BossHitBox) { t.Op("TakeDamage", &BossHitBox::TakeDamage); }

// The hull only relays contacts; the boss's own handler decides whether they count.
void BossHitBox::OnTriggerEnter2D(kp::Collider2D& other) {
  if (auto* boss = object().GetInParent<BossStandIn>()) boss->OnTriggerEnter2D(other);
}

void BossHitBox::OnTriggerExit2D(kp::Collider2D& other) {
  if (auto* boss = object().GetInParent<BossStandIn>()) boss->OnTriggerExit2D(other);
}

void BossHitBox::TakeDamage(int damage) {
  // `armed` is tested here because the boss's TakeDamage checks only `dead_`; without it a hit
  // message during the approach would already cost health.
  if (auto* boss = object().GetInParent<BossStandIn>(); boss && boss->armed)
    boss->TakeDamage(damage);
}

int BossStandIn::ScaledHealth(int authored, int stage, int mainGunLvl) {
  // The main gun's rule of the full bosses.
  return bossflow::MainGunHealth(authored, stage, mainGunLvl);
}

void BossStandIn::Awake() {
  // Without this child the pointer stays null, so each later use tests it first.
  if (kp::Object* flash = object().Find("AnimationHolder/BossHit"))
    hitFlash_ = flash->Get<kp::Renderer>();
  SetShapesOn(object(), false);  // nothing hits it before it is in place
}

void BossStandIn::Start() {
  // Overwrites the authored value with the scaled one, so a second run would scale it twice.
  // `healthStart` is taken afterwards, which makes the bar start full.
  health = ScaledHealth(health, Run().levelGenerator.currentStage, Run().kobbinPlane.mainGunLvl);
  healthStart = health;
  bossflow::ShowHealth(health, healthStart);
}

void BossStandIn::GetAvailableTerrainType() {
  if (LevelGenerator* g = Peer<LevelGenerator>())
    g->currentBossAvailableTerrainType = availableTerrainType;
}

void BossStandIn::AdjustSpeed() {
  StartRoutine("AdjustCameraSpeedForBoss", AdjustCameraSpeedForBoss());
}

kp::Routine BossStandIn::AdjustCameraSpeedForBoss() {
  // From a rig speed of 5 down to the default 3, steps of 0.2 take about ten frames after the
  // one-second wait.
  co_await bossflow::SlowRigTo(*this, bgMovingSpeed);
  // The result is not used: a boss with no arrival clip is armed all the same.
  bossflow::Arrive(*this, object(), movementClip, movementSound);
  // Set before the shapes go on, since OnTriggerEnter2D drops any contact that comes while this is
  // false.
  armed = true;
  SetShapesOn(object(), true);
}

void BossStandIn::SetCameraOffsetY() {
  // Copied once for LateUpdate to use; without a level generator the earlier offset stays, and the
  // height is held either way.
  if (LevelGenerator* g = Peer<LevelGenerator>()) cameraOffsetY = g->currentBossCameraOffsetY;
  bossCanMove = true;
}

void BossStandIn::Update() {
  // -1 means no flash is running. This stands before the return below so that a flash can end
  // whether or not the boss is armed.
  if (flashEnds_ >= 0 && kp::Time::time() >= flashEnds_) {
    flashEnds_ = -1;
    if (hitFlash_) hitFlash_->SetEnabled(false);
  }
  if (!armed || dead_) return;
  fireCounter_ += kp::Time::deltaTime();
  if (fireCounter_ < fireRate) return;
  // Back to zero, not down by `fireRate`, so the overshoot is dropped and a long frame gives one
  // salvo at most. At 1.2 s with frames of 0.5 s, salvos come at 1.5 s and 3.0 s.
  fireCounter_ = 0;
  Fire();
}

void BossStandIn::LateUpdate() {
  if (bossCanMove) bossflow::HoldHeight(object(), cameraOffsetY);
}

void BossStandIn::Fire() {
  // Looked up at the first salvo and kept; the search repeats only while the pointer is empty.
  if (!bulletPool_) bulletPool_ = kp::Engine::Current().FindPath("EnemyBulletPool");
  kp::Object* pool = bulletPool_.Get();
  int damage =
      world::EnemyBulletDamage(Run().levelGenerator.currentStage, *Run().kobbinPlane.tables);
  kp::Object* holder = object().Child(0);  // the muzzles move with the art
  // Only direct children named exactly "Muzzle" fire; the hull and the flash beside them are
  // passed over. A missing holder ends the loop at once.
  for (int i = 0; holder && i < holder->ChildCount(); ++i)
    if (kp::Object* muzzle = holder->Child(i); muzzle->name == "Muzzle")
      world::FireFromEnemyPool(Run(), pool, muzzle->transform.Position(), damage);
}

void BossStandIn::OnTriggerEnter2D(kp::Collider2D& other) {
  if (!armed || dead_) return;
  kp::Object& o = other.object();
  const world::PlayerHitRule* rule = world::PlayerHitFor(o.tag);
  // The shield's push is for craft it can knock out of the sky, not for a boss.
  if (!rule || rule->effect == world::HitEffect::Shield) return;
  int hurt = world::PlayerHitDamage(*rule, Run().kobbinPlane);
  switch (rule->effect) {
    case world::HitEffect::Bullet:
      // Switched off as it lands, so one bullet is spent on one hit.
      o.SetActive(false);
      TakeDamage(hurt);
      break;
    case world::HitEffect::Beam:
      // Must be set before the routine starts, as its loop runs only while the flag is true.
      beam_ = true;
      StartRoutine(DoContinuousDamage(hurt));
      break;
    default:
      TakeDamage(hurt);
      break;
  }
}

void BossStandIn::OnTriggerExit2D(kp::Collider2D& /*other*/) { beam_ = false; }

kp::Routine BossStandIn::DoContinuousDamage(int hurt) {
  // Both flags are read again after each wait, so the end of the contact or the boss's death stops
  // the loop at its next pass. A beam of 30 costs about 300 health a second.
  while (beam_ && !dead_) {
    TakeDamage(hurt);
    co_await kp::Seconds(0.1f);
  }
}

void BossStandIn::TakeDamage(int hurt) {
  if (dead_) return;
  world::HitOutcome hit = world::ApplyHit(health, hurt);
  health = hit.health;
  // Comes before the death test so that the bar shows the killing hit too.
  bossflow::ShowHealth(health, healthStart);
  if (hit.dies) {
    DestroyBoss();
    // Leaving here keeps the flash off, which DestroyBoss has just switched off.
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_BossTurretHit();
  if (hitFlash_) {
    hitFlash_->SetEnabled(true);
    // A new hit moves the end on: hits at 2.00 s and 2.06 s give one flash until 2.16 s.
    flashEnds_ = kp::Time::time() + kFlashSeconds;
  }
}

void BossStandIn::DestroyBoss() {
  // A second call would pay the stars again and start another fall.
  if (dead_) return;
  dead_ = true;
  armed = false;
  beam_ = false;
  // Needed when the operation is called directly, with health still left.
  health = 0;
  SetShapesOn(object(), false);
  if (hitFlash_) hitFlash_->SetEnabled(false);
  // Its wreck pays a main gun's shower of stars.
  if (BossStars* stars = BossStars::Instance()) {
    // Set before the shower starts, because every star reads it. The upper bound is excluded, so
    // 25 to 35 stars fall, over about 3.5 s at most.
    stars->spawnPosition = transform().Position();
    stars->GenerateCoins(25, 36);
  }
  bossflow::Fall fall;
  fall.leftBehind = leftBehind;
  fall.deathClip = true;
  fall.stopMovementSound = stopMovementSound;
  fall.destroyedDelay = destroyedDelay;
  fall.explosionDelay = explosionDelay;
  // Passed as the component that answers the delayed messages and as the run member. `bossCanMove`
  // goes by reference, so the fall can end the height hold in LateUpdate.
  bossflow::StartFall(*this, *this, fall, bossCanMove);
}

void BossStandIn::StopBossExplosion() { bossflow::StopExplosionSound(); }

// With the default delay of 9 s, the rig resets about 9.5 s after the fall and the next stage
// loads at about 10.5 s.
void BossStandIn::BossDestroyed() { bossflow::BossDestroyed(*this, *this); }

void BossStandIn::ResetCameraPosition() { bossflow::ResetCameraPosition(*this); }

void BossStandIn::StartLoadNewStage() { bossflow::StartLoadNewStage(*this, *this); }
