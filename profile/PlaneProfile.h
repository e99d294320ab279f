#pragma once
// The gameplay copy of the profile: the twelve levels and the purse under the names the plane
// uses, and creating, loading and saving it. Each family of gameplay components (the game's,
// the tutorial's) keeps its own copy in its run state; they meet only through the store.

#include "profile/PlaneStats.h"
#include "profile/RecordCodec.h"

namespace profile {

struct PlaneProfile {
  // --- upgrade levels 0 to 10 (record "Sarma") ---
  int healthLvl = 0;
  int armorLvl = 0;
  int mainGunLvl = 0;
  int wingGunLvl = 0;
  int sideGunLvl = 0;
  int magnetLvl = 0;
  int shieldLvl = 0;
  int doubleStarsLvl = 0;
  int laserLvl = 0;
  int teslaLvl = 0;
  int bladesLvl = 0;
  int bombLvl = 0;
  // --- the purse (record "Uzengije") ---
  int stars = 0;
  int highScore = 0;
  int laserWeaponNumber = 0;
  int teslaWeaponNumber = 0;
  int bladesWeaponNumber = 0;
  int bombWeaponNumber = 0;
};

// The levels and the purse in record order, and back.
Levels PlaneLevels(const PlaneProfile& p);
Purse PlanePurse(const PlaneProfile& p);
void SetPlaneLevels(PlaneProfile& p, const Levels& levels);
void SetPlanePurse(PlaneProfile& p, const Purse& purse);

// Both records into `p` and `combat` derived from them with `tables`; false (and nothing
// changed) when the store holds no profile. A record that cannot be read is reset to defaults
// (its old value kept aside, the other record loaded) and both are saved.
bool LoadPlaneProfile(PlaneProfile& p, CombatValues& combat, const StatTables& tables);

// The new profile: the MenuManager defaults into `p`, `combat` derived, both records saved.
void CreateDefaultPlaneProfile(PlaneProfile& p, CombatValues& combat, const StatTables& tables);

// A plane created without a stored levels record: new levels, and a stray purse record kept
// when it reads (aside, under its backup key, when not); with no record at all, the new
// profile.
void CreateNewPlaneProfile(PlaneProfile& p, CombatValues& combat, const StatTables& tables);

// Both records from `p`, then a flush.
void SavePlaneProfile(const PlaneProfile& p);

// The purse writer of a stage clear and of game over: "Uzengije" from `p`, then a flush
// (which also makes a max-stage update of the same stage clear durable).
bool SavePlanePurse(const PlaneProfile& p);

}  // namespace profile
