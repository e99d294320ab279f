#include "bench/WoodsProfile.h"

#include "plane/KobbinPlane.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "shell/RunState.h"

namespace bench {

void SaveWoodsLevel10Profile() {
  kp::Store::UseMemory();
  MainRun().levelGenerator.currentStage = 1;
  MainRun().levelGenerator.checkpoint = false;
  MainRun().popUpHandler.gameStarted = false;
  profile::Levels levels{};
  levels[2] = levels[3] = levels[4] = 10;
  profile::SetPlaneLevels(MainRun().kobbinPlane, levels);
  KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
}

}  // namespace bench
