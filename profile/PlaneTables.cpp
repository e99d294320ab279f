/*
 * Provides two stat table sets, one for the gameplay plane and one for the tutorial's plane. Each
 * set is built on its first call and kept until the program ends, so the returned references stay
 * valid. Every array is indexed directly by upgrade level, 0 to 10. The tutorial set starts as a
 * copy of the gameplay set, so a change to a gameplay value also reaches the tutorial unless it is
 * replaced there.
 */
#include "profile/PlaneTables.h"

namespace profile {

namespace {

constexpr FloatTable kDurations{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
// Level 0 means the gun is not owned, hence 0 damage; the main gun is always owned, so its table
// starts at 50.
constexpr IntTable kGunDamage{0, 25, 35, 45, 55, 65, 75, 85, 95, 105, 115};
constexpr IntTable kMainGunDamage{50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 300};

}  // namespace

const StatTables& MainPlaneTables() {
  // Designated initializers must follow the declaration order in StatTables. Fields not named
  // here, such as prices and pool names, keep their defaults from the struct.
  static const StatTables tables{
      .healthValues{1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000},
      .armorValues{0, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200},
      .mainGunDamageValues = kMainGunDamage,
      .wingGunDamageValues = kGunDamage,
      .sideGunDamageValues = kGunDamage,
      .magnetDurationValues = kDurations,
      .shieldDurationValues = kDurations,
      .doubleStarsDurationValues = kDurations,
      .bombDamageValues{0, 150, 200, 250, 300, 375, 450, 525, 600, 700, 800},
      .laserDamageValues{0, 30, 45, 60, 75, 90, 105, 120, 135, 150, 180},
      .teslaDamageValues{0, 15, 25, 35, 45, 55, 65, 75, 85, 95, 120},
      .bladesDamageValues{0, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600},
  };
  return tables;
}

// The tutorial's plane is strong from the start, its charges are cheap, and it always flies
// with every gun at the top level.
const StatTables& TutorialPlaneTables() {
  static const StatTables tables = [] {
    StatTables t = MainPlaneTables();
    // Gun damage and the magnet, shield and double-stars durations are not replaced below, so they
    // stay equal to the gameplay ones.
    t.healthValues = {2000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000};
    t.armorValues = {0, 550, 600, 650, 700, 750, 800, 850, 900, 950, 1000};
    t.bombDamageValues = {500, 250, 350, 450, 550, 650, 750, 850, 950, 1050, 1150};
    t.laserDamageValues = {150, 200, 275, 350, 425, 500, 575, 650, 725, 800, 875};
    t.teslaDamageValues = {100, 175, 225, 275, 325, 375, 425, 475, 525, 575, 625};
    t.bladesDamageValues = {100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600};
    t.teslaWeaponPrice = 100;
    t.laserWeaponPrice = 200;
    t.bladesWeaponPrice = 150;
    t.bombWeaponPrice = 300;
    t.poolFolder = "TutorialBullets/";
    t.poolPrefix = "Tutorial";
    t.fixedGunLevel = 10;
    return t;
  }();
  return tables;
}

}  // namespace profile
