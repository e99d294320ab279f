#include "bosses/FireEvent.h"

#include "world/EnemyBullet.h"

KP_REGISTER(FireEvent) {
  t.Field("BossGun", &FireEvent::BossGun);
  t.Field("bulletIndex", &FireEvent::bulletIndex);
  t.Field("fireRate", &FireEvent::fireRate);
  t.Field("fireRateCounter", &FireEvent::fireRateCounter);
  t.Op("BossGunFireBullet", &FireEvent::BossGunFireBullet);
  t.NeedsChild("../BulletPool");
}

void FireEvent::Awake() {
  if (!BossGun) BossGun = GetObject();
}

void FireEvent::BossGunFireBullet() {
  kp::Object* parent = object().Parent();
  kp::Object* pool = parent ? parent->ChildNamed("BulletPool") : nullptr;
  if (!pool || pool->ChildCount() == 0) return;
  // A pool that lost bullets since the last shot starts over rather than reading past its end.
  if (bulletIndex >= pool->ChildCount() || bulletIndex < 0) bulletIndex = 0;
  if (auto* bullet = pool->Child(bulletIndex)->Get<EnemyBullet>(); bullet && bullet->available) {
    // It launches from where it rests, at the pool: a bullet never written to would start
    // from the middle of the world.
    bullet->enemyPosition = bullet->transform().Position();
    bullet->initialized = true;
  }
  bulletIndex += 1;
}
