#include "profile/PlaneProfile.h"

#include "plane/KobbinPlane.h"
#include "platform/store/Store.h"
#include "profile/PlaneStats.h"
#include "profile/ProfileDefaults.h"
#include "profile/ProfileRecords.h"
#include "world/LevelGenerator.h"

namespace profile {

namespace {

using P = KobbinPlane;

std::array<int*, kLevelCount> LevelFields() {
  return {&P::healthLvl,  &P::armorLvl,  &P::mainGunLvl, &P::wingGunLvl,
          &P::sideGunLvl, &P::magnetLvl, &P::shieldLvl,  &P::doubleStarsLvl,
          &P::laserLvl,   &P::teslaLvl,  &P::bladesLvl,  &P::bombLvl};
}

std::array<int*, kPurseCount> PurseFields() {
  return {&P::stars,
          &P::highScore,
          &P::laserWeaponNumber,
          &P::teslaWeaponNumber,
          &P::bladesWeaponNumber,
          &P::bombWeaponNumber};
}

}  // namespace

Levels PlaneLevels() {
  Levels l{};
  auto f = LevelFields();
  for (int i = 0; i < kLevelCount; ++i) l[i] = *f[i];
  return l;
}

Purse PlanePurse() {
  Purse p{};
  auto f = PurseFields();
  for (int i = 0; i < kPurseCount; ++i) p[i] = *f[i];
  return p;
}

void SetPlaneLevels(const Levels& levels) {
  auto f = LevelFields();
  for (int i = 0; i < kLevelCount; ++i) *f[i] = levels[i];
}

void SetPlanePurse(const Purse& purse) {
  auto f = PurseFields();
  for (int i = 0; i < kPurseCount; ++i) *f[i] = purse[i];
}

void CreateDefaultPlaneProfile() {
  SetPlaneLevels(DefaultLevels());
  SetPlanePurse(DefaultPurse());
  DerivePlaneStats();
  KobbinPlane::SavePlaneState();
}

void LoadOrCreatePlaneProfile() {
  if (kp::Store::HasKey(kLevelsKey)) {
    KobbinPlane::InitialisePlaneState();
    return;
  }
  // Without a levels record this only keeps the text of a stray purse record, if any.
  Levels levels;
  Purse purse;
  LoadRecords(&levels, &purse);
  CreateDefaultPlaneProfile();
}

bool SavePlanePurse() {
  WritePurse(PlanePurse());
  return kp::Store::Save();
}

}  // namespace profile

void KobbinPlane::InitialisePlaneState() {
  // A later stage's scene keeps what the run has gathered so far.
  if (LevelGenerator::currentStage != 1 && !LevelGenerator::checkpoint) return;
  profile::Levels levels;
  profile::Purse purse;
  if (profile::LoadRecords(&levels, &purse) != profile::LoadOutcome::kLoaded) {
    profile::CreateDefaultPlaneProfile();
    return;
  }
  profile::SetPlaneLevels(levels);
  profile::SetPlanePurse(purse);
  profile::DerivePlaneStats();
}

void KobbinPlane::SavePlaneState() {
  profile::WriteLevels(profile::PlaneLevels());
  profile::WritePurse(profile::PlanePurse());
  kp::Store::Save();
}
