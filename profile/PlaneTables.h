#pragma once
// A plane's stat tables: its combat values by upgrade level (0 to 10), the fixed weapon
// constants beside them, and where its guns come from. The gameplay plane and the tutorial's
// plane each fly on their own set.

#include <array>

namespace profile {

using IntTable = std::array<int, 11>;
using FloatTable = std::array<float, 11>;

struct StatTables {
  IntTable healthValues;
  IntTable armorValues;
  IntTable mainGunDamageValues;
  IntTable wingGunDamageValues;
  IntTable sideGunDamageValues;
  FloatTable magnetDurationValues;
  FloatTable shieldDurationValues;
  FloatTable doubleStarsDurationValues;
  IntTable bombDamageValues;
  IntTable laserDamageValues;
  IntTable teslaDamageValues;
  IntTable bladesDamageValues;

  float teslaDuration = 3.0f;   // seconds the tesla stays on
  float laserDuration = 5.0f;   // seconds the laser stays on
  float bladesDuration = 7.0f;  // seconds the blades stay on
  int teslaWeaponPrice = 400;   // stars for one charge bought during a run
  int laserWeaponPrice = 400;
  int bladesWeaponPrice = 200;
  int bombWeaponPrice = 600;
  int allowedKeepPlayingNumber = 1;  // deaths that still offer a second chance

  // The bullet pools are templates named folder + prefix + "BulletPool" (or "WingBulletPool",
  // "SideBulletPool") + the gun's level.
  const char* poolFolder = "Bullets/";
  const char* poolPrefix = "";
  // At 0 or above the guns and the plane's armor sprite take this level whatever the profile
  // holds.
  int fixedGunLevel = -1;
};

const StatTables& MainPlaneTables();
const StatTables& TutorialPlaneTables();

}  // namespace profile
