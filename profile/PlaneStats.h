#pragma once
// What a plane can do in combat, worked out from its twelve upgrade levels and its stat
// tables, and the other numbers fixed when the player plane is created.

#include <string>

#include "profile/PlaneTables.h"
#include "profile/RecordCodec.h"

namespace profile {

// One gun group as the levels give it.
struct GunSet {
  bool owned = false;     // level above 0 (the main gun is always owned)
  std::string pool;       // the template of its bullet pool
  std::string shown;      // the gun set shown on the plane, a path under the body holder
  float fireRateCut = 0;  // seconds taken off the gun's time between shots
};

struct CombatValues {
  int health = 1000;  // current and full values
  int healthStart = 1000;
  int armor = 0;
  int armorStart = 0;
  int mainGunDamage = 50;
  int wingGunDamage = 0;
  int sideGunDamage = 0;
  float magnetDuration = 4.0f;
  float shieldDuration = 4.0f;
  float doubleStarsDuration = 4.0f;
  int bombDamage = 0;
  int teslaDamage = 0;
  int laserDamage = 0;
  int bladesDamage = 0;
  GunSet mainGun, wingGun, sideGun;
  int armorSpriteTier = 0;  // 0: the scene's plane sprites; 2 or 3: the "Armor2"/"Armor3" ones
};

// Every combat value from the levels (in record order) and a table set; health and armor are
// full.
CombatValues DeriveCombatValues(const Levels& levels, const StatTables& tables);

// 1 for levels 0 to 3, 2 for 4 to 6, 3 for 7 and above.
int UpgradeTier(int level);
// The sum of the tiers of all twelve levels: how strong the enemies of a run are.
int UpgradeTierSum(const Levels& levels);

// Damage of a mace contact at `stage`: stage x the level-1 health value x 0.15, truncated,
// worked out in single precision (165 a stage with the gameplay tables).
int MaceDamage(int stage, const StatTables& tables = MainPlaneTables());

// Kills until the next power-up drop: 8 to 15 for a player who has never reached the stage
// select (no "MaxStage" yet), 15 to 25 afterwards or whenever `always15To25`.
int DrawDropInterval(bool always15To25 = false);

}  // namespace profile
