/*
 * Builds the benchmark profiles by writing levels, stars and charges into the main run's plane
 * state and saving that state.
 */
#include "bench/WoodsProfile.h"

#include "plane/KobbinPlane.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "profile/ProfileKeys.h"
#include "shell/RunState.h"

namespace bench {

namespace {

void SaveFreshRun(const profile::Levels& levels, int charges, int stars) {
  // Switches the store before anything is saved, so that SavePlaneState below writes to memory.
  kp::Store::UseMemory();
  MainRun().levelGenerator.currentStage = 1;
  MainRun().levelGenerator.checkpoint = false;
  MainRun().popUpHandler.gameStarted = false;
  KobbinPlaneState& plane = MainRun().kobbinPlane;
  profile::SetPlaneLevels(plane, levels);
  plane.stars = stars;
  plane.laserWeaponNumber = plane.teslaWeaponNumber = charges;
  plane.bladesWeaponNumber = plane.bombWeaponNumber = charges;
  KobbinPlane::SavePlaneState(plane);
}

}  // namespace

void SaveWoodsLevel10Profile() {
  // The braces set the levels to 0, so those not named next stay there.
  profile::Levels levels{};
  levels[2] = levels[3] = levels[4] = 10;
  SaveFreshRun(levels, 0, 0);
}

void SaveFightProfile(int gunLevel) {
  profile::Levels levels{};
  levels.fill(10);
  // Overrides the fill above: a gunLevel of 3 gives three levels of 3 and leaves the others at 10.
  levels[profile::kMainGunLvl] = levels[profile::kWingGunLvl] = levels[profile::kSideGunLvl] =
      gunLevel;
  SaveFreshRun(levels, 5, 5000);
}

}  // namespace bench
