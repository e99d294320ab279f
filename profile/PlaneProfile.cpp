/*
 * Moves the levels and the purse between the named fields of a PlaneProfile and the arrays of the
 * stored records, and creates, loads and saves them. LevelFields and PurseFields tie each field to
 * its slot, and the four copying functions go through them, so reading and writing cannot
 * disagree. Loading also derives the combat values from the same levels.
 */
#include "profile/PlaneProfile.h"

#include "platform/store/Store.h"
#include "profile/ProfileDefaults.h"
#include "profile/ProfileRecords.h"

namespace profile {

namespace {

// Works for a const profile too (then the pointers are to const).
template <class P>
auto LevelFields(P& p) -> std::array<decltype(&p.healthLvl), kLevelCount> {
  // The order must be that of the record's slots: two entries swapped would exchange two levels
  // without any error. An entry too few leaves a null pointer that the loops below dereference.
  return {&p.healthLvl,  &p.armorLvl,  &p.mainGunLvl, &p.wingGunLvl,
          &p.sideGunLvl, &p.magnetLvl, &p.shieldLvl,  &p.doubleStarsLvl,
          &p.laserLvl,   &p.teslaLvl,  &p.bladesLvl,  &p.bombLvl};
}

template <class P>
auto PurseFields(P& p) -> std::array<decltype(&p.stars), kPurseCount> {
  return {&p.stars,
          &p.highScore,
          &p.laserWeaponNumber,
          &p.teslaWeaponNumber,
          &p.bladesWeaponNumber,
          &p.bombWeaponNumber};
}

}  // namespace

Levels PlaneLevels(const PlaneProfile& p) {
  Levels l{};
  auto f = LevelFields(p);
  for (int i = 0; i < kLevelCount; ++i) l[i] = *f[i];
  return l;
}

Purse PlanePurse(const PlaneProfile& p) {
  Purse out{};
  auto f = PurseFields(p);
  for (int i = 0; i < kPurseCount; ++i) out[i] = *f[i];
  return out;
}

void SetPlaneLevels(PlaneProfile& p, const Levels& levels) {
  auto f = LevelFields(p);
  for (int i = 0; i < kLevelCount; ++i) *f[i] = levels[i];
}

void SetPlanePurse(PlaneProfile& p, const Purse& purse) {
  auto f = PurseFields(p);
  for (int i = 0; i < kPurseCount; ++i) *f[i] = purse[i];
}

bool LoadPlaneProfile(PlaneProfile& p, CombatValues& combat, const StatTables& tables) {
  Levels levels;
  Purse purse;
  LoadOutcome outcome = LoadRecords(&levels, &purse);
  // Returns before anything is copied, so `p` and `combat` keep what they held.
  if (outcome == LoadOutcome::kAbsent) return false;
  SetPlaneLevels(p, levels);
  SetPlanePurse(p, purse);
  combat = DeriveCombatValues(levels, tables);
  // A repaired record is written back at once, with the backup of its old value.
  if (outcome == LoadOutcome::kRepaired) SavePlaneProfile(p);
  return true;
}

void CreateDefaultPlaneProfile(PlaneProfile& p, CombatValues& combat, const StatTables& tables) {
  SetPlaneLevels(p, DefaultLevels());
  SetPlanePurse(p, DefaultPurse());
  combat = DeriveCombatValues(DefaultLevels(), tables);
  // Comes last because the records are written from the fields of `p`.
  SavePlaneProfile(p);
}

void CreateNewPlaneProfile(PlaneProfile& p, CombatValues& combat, const StatTables& tables) {
  // Without a levels record a stray purse record is all there is: a readable one is kept.
  if (!LoadPlaneProfile(p, combat, tables)) CreateDefaultPlaneProfile(p, combat, tables);
}

void SavePlaneProfile(const PlaneProfile& p) {
  // Both records are set before the one flush.
  WriteLevels(PlaneLevels(p));
  WritePurse(PlanePurse(p));
  kp::Store::Save();
}

// Writes no levels: a level changed in `p` stays out of the store until SavePlaneProfile. The
// result of the flush goes to the caller.
bool SavePlanePurse(const PlaneProfile& p) {
  WritePurse(PlanePurse(p));
  return kp::Store::Save();
}

}  // namespace profile
