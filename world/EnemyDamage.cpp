/*
 * Raises a projectile's damage once, at creation, by a bonus its object name selects.
 */
#include "world/EnemyDamage.h"

KP_REGISTER(EnemyDamage) { t.Field("damage", &EnemyDamage::damage); }

int EnemyDamage::StageBonus(std::string_view name, int stage) {
  if (name.find("Rocket") != name.npos) return 20 * stage + 80;
  // Must precede the shorter name it contains: stage 3 gives 36, not 45.
  if (name.find("LongBulletJepPack") != name.npos) return 12 * stage;
  if (name.find("LongBullet") != name.npos) return 15 * stage;
  return 0;
}

void EnemyDamage::Awake() {
  if (GrowsWithStage()) damage += StageBonus(object().name, Run().levelGenerator.currentStage);
}
