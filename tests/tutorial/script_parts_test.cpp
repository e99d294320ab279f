// The tutorial boss's weapon parts beside the game's: the same part at the same stage deals
// what its class says, the tutorial's fixed, the game's grown with the stage; the tutorial's
// main gun waits for the boss's word before it shows itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bosses/FireLaserEvent.h"
#include "bosses/parts/PlaneParts.h"
#include "tests/tutorial/ScriptLevel.h"
#include "tutorial/Tut_MainGun.h"
#include "tutorial/Tut_SmallWingTurret.h"
#include "tutorial/Tut_TailGun.h"
#include "tutorial/Tut_WingLaserGun.h"
#include "tutorial/Tut_WingTurret.h"

namespace {

using kptest::ScriptLevel;

class ScriptParts : public ScriptLevel {
 public:
  // A part of type T made on its own at `stage` of both families, after its first frame.
  template <class T>
  T* Make(int stage) {
    MainRun().levelGenerator.currentStage = stage;
    TutorialRun().levelGenerator.currentStage = stage;
    kp::Object* o = engine_->CreateObject("Part" + std::to_string(made_++));
    T* part = o->Add<T>();
    Frames(1);
    return part;
  }
  int made_ = 0;
};

TEST_F(ScriptParts, TheTutorialsTurretsDealAFixedDamageAtAnyStage) {
  struct Row {
    const char* what;
    std::function<int(ScriptParts&, int)> damage;
    int atStage1, atStage5;
  };
  const Row rows[] = {
      {"small wing turret",
       [](ScriptParts& s, int st) { return s.Make<SmallWingTurret>(st)->damage; }, 20, 60},
      {"tutorial small wing turret",
       [](ScriptParts& s, int st) { return s.Make<Tut_SmallWingTurret>(st)->damage; }, 20, 20},
      {"wing turret", [](ScriptParts& s, int st) { return s.Make<WingTurret>(st)->damage; }, 30,
       70},
      {"tutorial wing turret",
       [](ScriptParts& s, int st) { return s.Make<Tut_WingTurret>(st)->damage; }, 30, 30},
      {"main gun's shell",
       [](ScriptParts& s, int st) { return s.Make<MainGun>(st)->regularDamage; }, 50, 90},
      {"tutorial main gun's shell",
       [](ScriptParts& s, int st) { return s.Make<Tut_MainGun>(st)->regularDamage; }, 50, 50},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.damage(*this, 1), r.atStage1);
    EXPECT_EQ(r.damage(*this, 5), r.atStage5);
  }
}

TEST_F(ScriptParts, TheTutorialsMainGunShowsItselfOnlyOnceTheBossStartsIt) {
  Tut_MainGun* tutorial = Make<Tut_MainGun>(1);
  MainGun* game = Make<MainGun>(1);
  EXPECT_EQ(tutorial->uniqueDamage, 150);
  // The game's is set to show itself from its making; the tutorial's not before it is told.
  EXPECT_TRUE(game->IsInvoking("MainGunFire"));
  EXPECT_FALSE(tutorial->IsInvoking("MainGunFire"));
  Frames(60 * 18);
  EXPECT_FALSE(tutorial->IsInvoking("MainGunFire"));
  tutorial->GetObject()->SendMessage("MainGunFireStart");
  EXPECT_TRUE(tutorial->IsInvoking("MainGunFire"));
}

// Shot down, the game's laser guns put their beam out 0.75 s later; the tutorial's leave it to
// its clip.
TEST_F(ScriptParts, TheTutorialsLaserGunsLeaveTheBeamOnceFallen) {
  struct Row {
    const char* what;
    std::function<LaserPart*(ScriptParts&)> make;
    bool beamOut;
  };
  const Row rows[] = {
      {"tail gun", [](ScriptParts& s) { return s.Make<TailGun>(1); }, true},
      {"tutorial tail gun", [](ScriptParts& s) { return s.Make<Tut_TailGun>(1); }, false},
      {"wing laser gun", [](ScriptParts& s) { return s.Make<WingLaserGun>(1); }, true},
      {"tutorial wing laser gun", [](ScriptParts& s) { return s.Make<Tut_WingLaserGun>(1); },
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LaserPart* gun = r.make(*this);
    kp::Object* beam = engine_->CreateObject("Beam" + std::to_string(made_));
    gun->laserEvent = gun->GetObject()->Add<FireLaserEvent>();
    gun->laserEvent->Laser = beam;
    gun->TakeDamage(gun->health + 1000);
    ASSERT_TRUE(gun->Destroyed());
    Frames(60);
    EXPECT_EQ(beam->ActiveSelf(), !r.beamOut);
  }
}

}  // namespace
