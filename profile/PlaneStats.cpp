#include "profile/PlaneStats.h"

#include "plane/KobbinPlane.h"
#include "platform/engine/Random.h"
#include "platform/store/Store.h"
#include "profile/ProfileKeys.h"

namespace profile {

namespace {

// Loaded levels are always 0 to 10 (anything else makes the record unreadable); the clamp only
// keeps a stray value set by code from reading past a table.
template <class Table>
auto At(const Table& table, int level) {
  return table[level < 0 ? 0 : level > 10 ? 10 : level];
}

}  // namespace

void DerivePlaneStats() {
  using P = KobbinPlane;
  P::health = P::healthStart = At(P::healthValues, P::healthLvl);
  P::armor = P::armorStart = At(P::armorValues, P::armorLvl);
  P::mainGunDamage = At(P::mainGunDamageValues, P::mainGunLvl);
  P::wingGunDamage = At(P::wingGunDamageValues, P::wingGunLvl);
  P::sideGunDamage = At(P::sideGunDamageValues, P::sideGunLvl);
  P::magnetDuration = At(P::magnetDurationValues, P::magnetLvl);
  P::shieldDuration = At(P::shieldDurationValues, P::shieldLvl);
  P::doubleStarsDuration = At(P::doubleStarsDurationValues, P::doubleStarsLvl);
  P::bombDamage = At(P::bombDamageValues, P::bombLvl);
  P::teslaDamage = At(P::teslaDamageValues, P::teslaLvl);
  P::laserDamage = At(P::laserDamageValues, P::laserLvl);
  P::bladesDamage = At(P::bladesDamageValues, P::bladesLvl);
}

int UpgradeTier(int level) { return level <= 3 ? 1 : level <= 6 ? 2 : 3; }

int MaceDamage(int stage) {
  float damage =
      static_cast<float>(stage) * static_cast<float>(KobbinPlane::healthValues[1]) * 0.15f;
  return static_cast<int>(damage);
}

int DrawDropInterval() {
  return kp::Store::HasKey(kMaxStageKey) ? kp::Random::Range(15, 26) : kp::Random::Range(8, 16);
}

}  // namespace profile

int KobbinPlane::CalculateEnemyIndex() {
  using profile::UpgradeTier;
  return UpgradeTier(healthLvl) + UpgradeTier(armorLvl) + UpgradeTier(mainGunLvl) +
         UpgradeTier(sideGunLvl) + UpgradeTier(wingGunLvl) + UpgradeTier(doubleStarsLvl) +
         UpgradeTier(magnetLvl) + UpgradeTier(shieldLvl) + UpgradeTier(bombLvl) +
         UpgradeTier(teslaLvl) + UpgradeTier(laserLvl) + UpgradeTier(bladesLvl);
}

void KobbinPlane::GenerateCollectableList() {
  for (int code : {1, 2, 3, 4}) collectables.push_back(code);
  if (armorLvl >= 1) collectables.push_back(5);
}
