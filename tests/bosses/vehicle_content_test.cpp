// The game's boss vehicles as authored: the total a boss reckons at creation is what its listed
// parts hold, so its bar empties with its last part. A part-kind health authored for a part the
// boss does not carry at its level would hold the bar up until the main gun's fall takes it to
// nothing at once.
#include <gtest/gtest.h>

#include <string>

#include "bosses/BossVehicle.h"
#include "bosses/parts/BossPart.h"
#include "platform/content/ContentLibrary.h"
#include "shell/RunState.h"
#include "tests/bosses/DialogScene.h"

namespace {

class BossContent : public kptest::DialogScene {};

TEST_F(BossContent, EveryVehicleReckonsAsItsTotalWhatItsListedPartsHold) {
  struct Case {
    int stage, mainGunLvl;
  };
  // A first stage with a new plane, a later one with a strong plane, one where the healths
  // grow with the stage.
  for (Case c : {Case{1, 0}, Case{4, 10}, Case{12, 5}}) {
    Open(c.stage);
    MainRun().kobbinPlane.mainGunLvl = c.mainGunLvl;
    int vehicles = 0;
    for (const std::string& path : kp::ExpandFamily("Boss/Boss{Plane,Ship,Tank}HOLDER{1..3}")) {
      SCOPED_TRACE(path + " on stage " + std::to_string(c.stage));
      std::string error;
      kp::Object* boss = engine_->Instantiate(path, {0, -50, -30}, {}, nullptr, &error);
      ASSERT_NE(boss, nullptr) << error;
      auto* vehicle = boss->Get<BossVehicle>();
      if (!vehicle) {  // a stand-in, not built of parts
        engine_->Destroy(boss);
        continue;
      }
      ++vehicles;
      Frames(1);  // made: the vehicle and its parts take their healths
      int held = 0, parts = 0;
      for (const kp::Ptr<kp::Object>& p : vehicle->CurrentParts()) {
        BossPart* part = p ? p->Get<BossPart>() : nullptr;
        ASSERT_NE(part, nullptr) << "a listed part without its component";
        EXPECT_GT(part->health, 0) << p->name;
        held += part->health;
        ++parts;
      }
      EXPECT_EQ(parts,
                vehicle->turretsFirstWave + vehicle->turretsSecondWave + vehicle->turretsThirdWave);
      EXPECT_EQ(vehicle->healthStart, held);
      EXPECT_EQ(vehicle->health, held);
      engine_->Destroy(boss);
      Frames(1);
    }
    EXPECT_GE(vehicles, 3) << "the bombers at least are built of parts";
  }
}

}  // namespace
