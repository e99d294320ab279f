// What the player's weapons do to an enemy they touch, and a hit.
#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "profile/PlaneStats.h"
#include "shell/SoundManager.h"
#include "world/Enemy.h"
#include "world/EnemyStats.h"
#include "world/PlayerHits.h"

namespace {

constexpr float kFlashSeconds = 0.1f;

// The shield's flash is its own routine ("ShieldHit" of the component that has it), run by the
// shield itself so that it ends even when the enemy is gone at once.
void FlashShield(kp::Object& shield) {
  for (auto& c : shield.Components())
    if (c->Type().FindOp("ShieldHit")) {
      c->StartRoutine(std::string_view("ShieldHit"), kp::Arg{});
      return;
    }
}

}  // namespace

bool Enemy::Dying() const {
  return dying_ || (parentAnimation_ && parentAnimation_->IsPlaying("Death"));
}

void Enemy::OnTriggerEnter2D(kp::Collider2D& other) {
  if (Dying()) return;
  float cameraY = 0;
  if (CameraY(cameraY) && transform().Position().y >= cameraY + kOutOfPlay) return;
  kp::Object& o = other.object();
  const world::PlayerHitRule* rule = world::PlayerHitFor(o.tag);
  if (!rule || (rule->effect == world::HitEffect::Shield && OnTheGround())) return;
  int hurt = world::PlayerHitDamage(*rule, Run().kobbinPlane);
  switch (rule->effect) {
    case world::HitEffect::Bullet:
      o.SetActive(false);
      TakeDamage(hurt);
      break;
    case world::HitEffect::Shield:
      FlashShield(o);
      TakeDamage(hurt);
      break;
    case world::HitEffect::Once:
      TakeDamage(hurt);
      break;
    case world::HitEffect::Beam:
      continuousDamage = true;
      StartRoutine(DoContinuousDamage(hurt));
      break;
  }
}

void Enemy::OnTriggerExit2D(kp::Collider2D& /*other*/) { continuousDamage = false; }

kp::Routine Enemy::DoContinuousDamage(int hurt) {
  while (continuousDamage) {
    TakeDamage(hurt);
    co_await kp::Seconds(0.1f);
  }
}

void Enemy::TakeDamage(int hurt) {
  if (Dying()) return;  // the explosion is running: nothing is paid or taken twice
  world::HitOutcome hit = world::ApplyHit(health, hurt);
  if (hit.dies) {
    Die();
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_EnemyHit();
  if (hitFlash_) {
    hitFlash_->SetEnabled(true);
    flashEnds_ = kp::Time::time() + kFlashSeconds;
  }
  health = hit.health;
  if (damagedLook_ && health * 2 <= healthAtStart_) damagedLook_->SetEnabled(true);
}

kp::Routine Enemy::Flash() {
  kp::Ptr<kp::Renderer> flash = hitFlash_;
  if (!flash) co_return;
  flash->SetEnabled(true);
  co_await kp::Seconds(kFlashSeconds);
  if (flash) flash->SetEnabled(false);
}
