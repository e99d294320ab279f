/*
 * Builds the two default records by placing the MenuManager defaults at their named positions, so
 * the result follows record order whatever the order of the lines here. Loading uses them for a
 * new profile and in place of an unreadable record.
 */
#include "profile/ProfileDefaults.h"

#include "menus/MenuManager.h"

namespace profile {

Levels DefaultLevels() {
  using M = MenuManager;
  // Value-initialized, so a field added to the enum without a line here would start at 0.
  Levels l{};
  l[kHealthLvl] = M::defaultHealthLvl;
  l[kArmorLvl] = M::defaultArmorLvl;
  l[kMainGunLvl] = M::defaultMainGunLvl;
  l[kWingGunLvl] = M::defaultWingGunLvl;
  l[kSideGunLvl] = M::defaultSideGunLvl;
  l[kMagnetLvl] = M::defaultMagnetLvl;
  l[kShieldLvl] = M::defaultShieldLvl;
  l[kDoubleStarsLvl] = M::defaultDoubleStarsLvl;
  l[kLaserLvl] = M::defaultLaserLvl;
  l[kTeslaLvl] = M::defaultTeslaLvl;
  l[kBladesLvl] = M::defaultBladesLvl;
  l[kBombLvl] = M::defaultBombLvl;
  return l;
}

Purse DefaultPurse() {
  using M = MenuManager;
  Purse p{};
  p[kStars] = M::defaultStarsNumber;
  p[kBestScore] = 0;
  p[kLaserCharges] = M::defaultLaserWeaponNumber;
  p[kTeslaCharges] = M::defaultTeslaWeaponNumber;
  p[kBladesCharges] = M::defaultBladesWeaponNumber;
  p[kBombCharges] = M::defaultBombWeaponNumber;
  return p;
}

}  // namespace profile
