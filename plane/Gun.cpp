/*
 * Fires pooled bullets at a steady pace: SetUp makes the pool, Cadence counts time and calls Fire,
 * and Fire marks the next parked bullet as launched. Without a pool the counter still runs but
 * nothing is launched.
 */
#include "plane/Gun.h"

#include "plane/Bullet.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "shell/SoundManager.h"

void Gun::SetUp(PlaneManager& owner, kp::Object* body, const profile::GunSet& set) {
  // Applied before the owned check, so even an unowned gun's rate changes; each further call would
  // subtract the cut again.
  fireRate -= set.fireRateCut;
  if (!set.owned) return;
  bulletPool = kp::Engine::Current().Instantiate(set.pool, {}, {});
  if (bulletPool)
    for (int i = 0; i < bulletPool->ChildCount(); ++i)
      if (auto* b = bulletPool->Child(i)->Get<PoolBullet>()) b->owner = &owner;
  activeGuns = body ? body->Find(set.shown) : nullptr;
  if (activeGuns) activeGuns->SetActive(true);
}

void Gun::Cadence(float dt, SoundManager* sound) {
  if (fireRateCounter >= fireRate) {
    Fire(sound);
    fireRateCounter = 0;
  } else {
    fireRateCounter += dt;
  }
}

void Gun::Fire(SoundManager* sound) {
  if (!bulletPool) return;
  if (bulletIndex >= bulletPool->ChildCount()) bulletIndex = 0;
  if (kp::Object* child = bulletPool->Child(bulletIndex))
    if (auto* b = child->Get<PoolBullet>(); b && b->available) {
      b->initialized = true;
      if (loud) {
        if (sound) sound->Play_FireBullet();
        // The gun set flashes with every shot.
        if (activeGuns)
          if (auto* flash = activeGuns->Get<kp::Animation>()) flash->Play();
      }
    }
  // Moves on even past a bullet still in flight, so one busy bullet cannot hold up the gun.
  ++bulletIndex;
}
