// An enemy shot down: its explosion, the score, the stars and now and then a power-up.
#include <string>

#include "plane/GameManager.h"
#include "plane/KobbinPlane.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LookupLog.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "shell/SoundManager.h"
#include "world/Enemy.h"
#include "world/EnemyDrops.h"
#include "world/EnemyStats.h"

namespace {

// A copy of a stored template; a template that cannot be copied is logged once and skipped.
kp::Object* CopyOf(const char* path, kp::Vec3 at, kp::Quat rotation) {
  std::string error;
  kp::Object* copy = kp::Engine::Current().Instantiate(path, at, rotation, nullptr, &error);
  if (!copy) kp::lookup::CopyFailed(path, error);
  return copy;
}

constexpr float kStarsZ = -45;
constexpr float kPowerUpZ = -46;
constexpr float kStarScatter = 2;  // stars land up to this far from the enemy, each way

}  // namespace

void Enemy::Die() {
  dying_ = true;
  SoundManager* sound = SoundManager::Instance();
  if (isHelicopter_ && ownSound_ && ownSound_->IsPlaying() && RotorSoundAllowed())
    ownSound_->Stop();
  if (const char* explode = world::DeathExplosionSound(TypeOfEnemy, SubKind()); explode && sound)
    sound->Call(explode);
  continuousDamage = false;
  canShoot = false;
  health = 0;
  // Nothing touches the wreck any more: no second kill, no ram of an explosion.
  for (auto& c : object().Components())
    if (auto* shape = dynamic_cast<kp::Collider2D*>(c.get())) shape->SetEnabled(false);
  // Its explosion removes it; an enemy whose parent cannot play one (logged by the player) is
  // taken out of play at once rather than left standing.
  if (!parentAnimation_ || !parentAnimation_->Play("Death")) object().SetActive(false);

  int score = world::DeathScore(Run().levelGenerator.currentStage);
  if (KobbinPlane* plane = Peer<KobbinPlane>())
    plane->AddScore(score);
  else
    Run().kobbinPlane.score += score;  // no plane in the scene: the run still counts it
  CoinsOnDeath();

  KobbinPlaneState& run = Run().kobbinPlane;
  if (CountsKills() &&
      world::CountKillForPowerUp(run.enemiesKilledFromLastCollectable, run.collectableNumber))
    CollectableOnDeath();
}

void Enemy::CoinsOnDeath() {
  int stars = world::DrawDeathStars();
  kp::Vec3 at = transform().Position();
  for (int i = 0; i < stars; ++i) {
    float degrees = static_cast<float>(kp::Random::Range(-179, 179));
    kp::Quat turn = kp::Quat::AngleAxis(degrees, {0, 0, 1});
    float x = at.x + kp::Random::Range(-kStarScatter, kStarScatter);
    float y = at.y + kp::Random::Range(-kStarScatter, kStarScatter);
    if (!CopyOf("StarHolder", {x, y, kStarsZ}, turn)) return;  // missing: logged once
  }
}

void Enemy::CollectableOnDeath() {
  KobbinPlaneState& run = Run().kobbinPlane;
  int position = world::DrawPowerUpPosition(static_cast<int>(run.collectables.size()),
                                            run.lastGeneratedCollectable);
  if (position < 0) return;  // the plane has no power-ups to give
  run.generatedCollectable = position;
  run.lastGeneratedCollectable = position;
  if (GameManager* pace = Peer<GameManager>(); pace && pace->bossTime) return;
  const char* path = world::PowerUpTemplate(run.collectables[static_cast<size_t>(position)]);
  if (!path) return;
  kp::Vec3 at = transform().Position();
  kp::Object* powerUp = CopyOf(path, {at.x, at.y, kPowerUpZ}, {});
  kp::Object* mover = powerUp ? powerUp->Child(0) : nullptr;
  if (auto* anim = mover ? mover->Get<kp::Animation>() : nullptr) {
    anim->Play();
    anim->PlayQueued("PowerUpIdle");
  }
}

void Enemy::GoblinKamikazaLaugh() {
  if (!object().ActiveInHierarchy()) return;
  // The sound manager plays the laugh only when it has a clip, sound is on and it is not
  // playing already.
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_GoblinLaugh();
}
