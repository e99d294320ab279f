#include "world/EnemyPoolShot.h"

#include "platform/engine/Object.h"
#include "shell/RunState.h"
#include "shell/SoundManager.h"
#include "world/EnemyBullet.h"
#include "world/EnemyDamage.h"

namespace world {

bool FireFromEnemyPool(RunState& run, kp::Object* pool, kp::Vec3 from, int damage) {
  if (!pool || pool->ChildCount() == 0) return false;  // nothing to fire
  int& index = run.enemy.bulletIndex;
  // The index is shared by every shooter of the run; a pool of another size starts it over.
  if (index < 0 || index >= pool->ChildCount()) index = 0;
  kp::Object* slot = pool->Child(index);
  index += 1;
  if (auto* carried = slot->Get<EnemyDamage>()) carried->damage = damage;
  auto* bullet = slot->Get<EnemyBullet>();
  if (!bullet || !bullet->available) return false;
  bullet->enemyPosition = from;
  bullet->initialized = true;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_EnemyFire();
  return true;
}

}  // namespace world
