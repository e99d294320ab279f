/*
 * Works out one enemy's figures from the arguments and constant tables; only the star draw is
 * random. Both health functions pick the family's row with EnemyFamily and add up its entries by
 * level. The normal one then applies the sub-kind's bonus and the stage, while the tutorial one
 * leaves the stage out. No health is stored here: ApplyHit hands back what is left for the caller
 * to keep.
 */
#include "world/EnemyStats.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "profile/ProfileKeys.h"

namespace world {

namespace {

// Loaded levels are always 0 to 10; the clamp only keeps a stray value from reading past a table.
int At(const HealthTable& table, int level) {
  return table[static_cast<size_t>(std::clamp(level, 0, 10))];
}

// The family's main-gun table at `mainLevel`, plus its other table at the levels of the six
// other weapons.
int TableSum(const EnemyFamilyRow& family, int mainLevel, const profile::Levels& levels) {
  // The main level is a separate argument because the tutorial passes the plane's health level in
  // its place.
  int sum = At(family.mainGun, mainLevel);
  for (int weapon : {profile::kWingGunLvl, profile::kSideGunLvl, profile::kBombLvl,
                     profile::kTeslaLvl, profile::kLaserLvl, profile::kBladesLvl})
    sum += At(family.otherWeapons, levels[static_cast<size_t>(weapon)]);
  return sum;
}

}  // namespace

EnemyHealth WorkOutEnemyHealth(EnemyType type, int subKind, const profile::Levels& levels,
                               int currentStage, int trustedMaxStage) {
  const EnemyFamilyRow& family = EnemyFamily(type);
  EnemyHealth out;
  out.health = TableSum(family, levels[profile::kMainGunLvl], levels);

  // Looks at the trusted max stage, not the current one: a player back in stage 1 with a trusted
  // max of 2 still meets enemies with their bonus.
  bool counts = family.rule == BonusRule::Always || trustedMaxStage >= 2;
  if (counts) {
    if (subKind >= 0 && subKind < static_cast<int>(family.subKinds.size())) {
      const SubKindBonus& b = family.subKinds[static_cast<size_t>(subKind)];
      out.health += b.bonus;
      out.laughs = b.laughs;
    }
  } else if (family.rule == BonusRule::FromStageTwoElseLowered) {
    // A static ground enemy with all seven weapons at level 0 starts from 70 + 6 x 50 = 370 and
    // drops to 220 here.
    out.health -= kLoweredGroundHealth;
  }
  // Applies whatever the family's rule decided: stage 1 adds nothing, stage 3 adds 40.
  out.health += 20 * (currentStage - 1);
  return out;
}

int TutorialAirBasicBonus(int subKind) {
  // Integer division makes the pairs: sub-kind 5 gives 5 / 2 = 2, so 10 + 5 x 2 = 20.
  return subKind >= 0 && subKind <= 15 ? 10 + 5 * (subKind / 2) : 0;
}

EnemyHealth WorkOutTutorialEnemyHealth(EnemyType type, int subKind, const profile::Levels& levels) {
  const EnemyFamilyRow& family = EnemyFamily(type);
  int mainLevel = levels[profile::kHealthLvl];
  if (type == EnemyType::AirBasic)
    return {At(family.mainGun, mainLevel) + TutorialAirBasicBonus(subKind), false};
  return {TableSum(family, mainLevel, levels), false};
}

int TutorialEnemyBulletDamage(int currentStage, const profile::StatTables& tables) {
  return static_cast<int>(static_cast<float>(currentStage) *
                          static_cast<float>(tables.healthValues[1]) * 0.05f);
}

int EnemyBulletDamage(int currentStage, const profile::StatTables& tables) {
  float damage = static_cast<float>(tables.healthValues[1]) * 0.02f;
  // Added before the cast, so the 22 of stage 1 becomes 62 at stage 3.
  damage += static_cast<float>(20 * (currentStage - 1));
  return static_cast<int>(damage);
}

int RamDamage(int enemyHealth) { return std::min(enemyHealth, 500); }

HitOutcome ApplyHit(int health, int damage) {
  // With 50 health left, a hit of 50 leaves the enemy standing at 0 and a hit of 51 kills it.
  if (health - damage >= 0) return {health - damage, false};
  return {0, true};
}

const char* DeathExplosionSound(EnemyType type, int subKind) {
  using Static = GroundAndWaterStatic;
  using Mobile = GroundAndWaterMobile;
  // The family is settled first because sub-kind numbers overlap: 1 is a turret in the static
  // family and a ship in the mobile one.
  switch (type) {
    case EnemyType::GroundAndWaterStatic:
      if (subKind == static_cast<int>(Static::Turret1) ||
          subKind == static_cast<int>(Static::Turret2))
        return "Play_TurretExplode";
      if (subKind == static_cast<int>(Static::TankStatic)) return "Play_TankExplode";
      return nullptr;
    case EnemyType::GroundAndWaterMobile:
      if (subKind == static_cast<int>(Mobile::TankMobile)) return "Play_TankExplode";
      if (subKind == static_cast<int>(Mobile::ShipMobile)) return "Play_ShipExplode";
      return nullptr;
    default:
      return "Play_EnemyPlaneExplode";
  }
}

int DeathScore(int currentStage) { return 25 * currentStage; }

// The upper bound is excluded, so 5 is never drawn.
int DrawDeathStars() { return kp::Random::Range(0, 5); }

}  // namespace world
