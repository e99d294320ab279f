// The boss vehicles on a small arena: their parts' health grown with the stage and the main
// gun, the wave sizes by kind and level, the hull tint from stage 10, the approach that eases
// the rig to the boss's speed and lands on it, the waves armed one after another, the fall and
// the warp zone by kind, and the mends for content that would leave a boss standing for good.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bosses/Boss.h"
#include "bosses/BossFlow.h"
#include "bosses/BossVehicle.h"
#include "plane/GameManager.h"
#include "plane/ScrollingTexture.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/LookupLog.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/LevelGenerator.h"

// A weapon part as the vehicle sees it: it counts the "FireAway" it is sent and when. One told
// to fall does so half a second after it is armed, as a part shot down does: it takes its
// health off the boss's total, counts its wave down and calls the next wave in (the main gun,
// wave 3, brings the boss down 0.15 s after).
class PartProbe : public kp::Component {
  KP_COMPONENT(PartProbe)
  int fired = 0;
  // Stays at -1 until the first "FireAway" and keeps that first time from then on, so a repeated
  // message cannot move it.
  double firedAt = -1;
  int wave = 0;  // 0: it stays up
  // Health this part takes off the boss's total when it falls. The whole-fight test sets the total
  // to 600 so that six parts at 100 each empty it exactly.
  int worth = 100;
  float fallsAfter = 0.5f;
  // Counts every message, not just the first, so that Armed can tell a part armed once from one
  // armed twice. The fall is scheduled only for a part given a wave, so in the other tests the
  // parts stay up and the test itself sets the boss's count.
  void FireAway() {
    if (fired++ == 0) firedAt = kp::Time::time();
    if (wave > 0) Invoke("Fall", fallsAfter);
  }
  // Does a shot-down part's bookkeeping on the boss in order: the total first, then the bar drawn
  // from it, then the wave count that may call in more parts.
  void Fall() {
    auto* boss = object().GetInParent<BossVehicle>();
    boss->health -= worth;
    boss->SetHealthBar();
    // The main gun leaves here without touching currentWave, as no wave follows it; the boss's own
    // fall is scheduled instead.
    if (wave == 3) {
      boss->Invoke("DestroyBoss", 0.15f);
      return;
    }
    // currentWave is the number of parts still up in the running wave, not the wave's number. With
    // a first wave of two, the first fall takes it from 2 to 1 and calls nothing; the second takes
    // it to 0 and calls the second wave in. Only the part that reaches exactly 0 makes the call,
    // so each wave is called once.
    if (--boss->currentWave == 0) wave == 1 ? boss->EnableSecondWave() : boss->EnableThirdWave();
  }
};
// "FireAway" and "Fall" are asked for by name, so both names are bound to their methods here; a
// renamed method needs its string kept in step.
KP_REGISTER(PartProbe) {
  t.Op("FireAway", &PartProbe::FireAway);
  t.Op("Fall", &PartProbe::Fall);
}

namespace {

// Runs each test in a fresh headless engine on the "Arena" scene, with the run state reset before
// and after, so stage, main gun level and popup values set by one test do not reach the next.
class Vehicle : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    kp::EngineConfig config = kptest::ConfigFor(kptest::DataDir("bosses_core"));
    config.headless = true;
    engine_ = std::make_unique<kp::Engine>(config);
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
    engine_->AddModule(kp::CreateRenderModule(engine_->Config(), nullptr));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow("Arena", &error)) << error;
    // One frame runs before the lookups, so the tests start from a scene that has already been
    // through its first update.
    engine_->Frame();
    generator_ = engine_->FindComponent<LevelGenerator>();
    rig_ = engine_->FindComponent<GameManager>();
    ASSERT_NE(generator_, nullptr);
    ASSERT_NE(rig_, nullptr);
  }
  void TearDown() override {
    // The engine goes before the run state is reset, so nothing of the scene is still alive to
    // write into the clean state.
    engine_.reset();
    ResetRun(Family::Main);
  }
  void Frames(int n) { kptest::RunFrames(*engine_, n); }
  // Sixty frames make a second: 0.7 s is 42 frames. Rounding rather than truncating keeps a
  // product that lands a hair under a whole number from losing a frame.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }

  // Indexes the level-1 list whatever the boss's level. The level-2 and level-3 tests therefore
  // rely on the fixture listing the same parts in the same order at each level, and on this list
  // being long enough for index 11.
  PartProbe* Part(BossVehicle& b, int i) {
    return b.TurretsLevel1[static_cast<size_t>(i)]->template Get<PartProbe>();
  }
  // Asks for an enabled collider and exactly one "FireAway". A part sent the message twice reads
  // as not armed, so a wave armed again by mistake fails the tests too.
  bool Armed(BossVehicle& b, int i) {
    kp::Object* part = b.TurretsLevel1[static_cast<size_t>(i)].Get();
    return part->Get<kp::Collider2D>()->Enabled() && part->Get<PartProbe>()->fired == 1;
  }
  float BarFill() { return engine_->Find("BossHealthBar")->Get<kp::Image>()->fillAmount; }

  std::unique_ptr<kp::Engine> engine_;
  LevelGenerator* generator_ = nullptr;
  GameManager* rig_ = nullptr;
};

// The fixture boss of each kind: FixtureBoss takes its component type as a value.
struct KindCase {
  const char* type;
  const char* movementClip;
  float fallsFor;  // seconds from DestroyBoss to the warp zone
  // True for a boss that stops moving with the camera when it falls: bossCanMove goes false, it is
  // set 5 further back in z and no death animation plays. False for one that keeps moving and
  // plays "DeathAnimation".
  bool leftBehind;
};
const KindCase kKinds[] = {
    {"BossPlane", "BossPlaneMovement1", 9, false},
    {"BossShip", "BossPlaneMovement1", 11, true},
    {"BossTank", "TankMovement", 11, true},
};

}  // namespace

// The fixture boss of each kind ("Boss/FixturePlane", "FixtureShip", "FixtureTank": copies of
// "Boss/FixtureBoss" with their component type), made as the level generator makes the stage's.
class VehicleKinds : public Vehicle {
 protected:
  // Sets the level and hands the boss to the generator before any frame runs. The vehicle scales
  // and totals its part healths during the next frame, so a test that wants its own healths must
  // set them between this call and Frames(1). CallBoss then acts on the boss stored in
  // currentBoss.
  BossVehicle* MakeKind(const std::string& type, int level = 1) {
    std::string error;
    // substr(4) drops the leading "Boss" of the type: "BossTank" gives "Boss/FixtureTank".
    kp::Object* boss =
        engine_->Instantiate("Boss/Fixture" + type.substr(4), {0, -50, -30}, {}, nullptr, &error);
    EXPECT_NE(boss, nullptr) << error;
    if (!boss) return nullptr;
    auto* v = boss->Get<BossVehicle>();
    EXPECT_NE(v, nullptr);
    v->bossLevel = level;
    generator_->currentBoss = boss;
    return v;
  }
};

// --- health -----------------------------------------------------------------------------------

TEST(BossHealth, PartKindsGrowWithTheStageAndLessForEachMainGunLevel) {
  struct Case {
    // base and mainGunBase are the authored healths; part and mainGunHealth are what must come out
    // for that stage and main gun level.
    int stage, mainGun, base, part, mainGunBase, mainGunHealth;
  };
  // Below stage 10 a part gains 1300 and the main gun 1950; from stage 10 on the gain is stage x
  // 1300 / 9 or stage x 1950 / 9, cut to a whole number. At stage 9 both rules give 1300, so there
  // is no jump between them. Each main gun level takes 20 off: stage 10 with level 3 gives 100 +
  // 1444 - 60.
  const Case cases[] = {
      {3, 2, 500, 500 + 1300 - 40, 800, 800 + 1950 - 40},   // below stage 10: a flat bonus
      {12, 0, 500, 500 + 1733, 800, 800 + 2600},            // trunc(12 x 1300 / 9)
      {10, 0, 100, 100 + 1444, 100, 100 + 2166},            // the first stage that scales
      {10, 3, 100, 100 + 1444 - 60, 100, 100 + 2166 - 60},  //
      {9, 10, 100, 100 + 1300 - 200, 100, 100 + 1950 - 200},
      {25, 4, 1, 1 + 3611 - 80, 1, 1 + 5416 - 80},  // 32500 / 9 = 3611.1, 48750 / 9 = 5416.7
      {12, 5, 0, 0, 0, 0},                          // no such part: nothing added
  };
  for (const Case& c : cases) {
    std::string shown =
        "stage " + std::to_string(c.stage) + ", main gun " + std::to_string(c.mainGun);
    EXPECT_EQ(bossflow::PartHealth(c.base, c.stage, c.mainGun), c.part) << shown;
    EXPECT_EQ(bossflow::MainGunHealth(c.mainGunBase, c.stage, c.mainGun), c.mainGunHealth) << shown;
  }
}

// Stage 3 with main gun level 2 adds 1300 - 40 = 1260 to each part kind and 1950 - 40 = 1910 to
// the main gun, so 500 becomes 1760 and 800 becomes 2710. A kind left at 0 gets no bonus.
TEST_F(VehicleKinds, CreationScalesEachPartKindTotalsThemWithThePairsTwiceAndFillsTheBar) {
  MainRun().levelGenerator.currentStage = 3;
  MainRun().kobbinPlane.mainGunLvl = 2;
  auto* tank = static_cast<BossTank*>(MakeKind("BossTank"));
  ASSERT_NE(tank, nullptr);
  tank->cannonHealth = 500;
  tank->turretBottomHealth = 500;
  tank->turretMiddleHealth = 100;
  tank->turretTopHealth = 0;  // this tank has none
  tank->laserGunHealth = 200;
  tank->mainGunHealth = 800;
  Frames(1);
  EXPECT_EQ(tank->cannonHealth, 1760);
  EXPECT_EQ(tank->turretBottomHealth, 1760);
  EXPECT_EQ(tank->turretMiddleHealth, 1360);
  EXPECT_EQ(tank->turretTopHealth, 0);
  EXPECT_EQ(tank->laserGunHealth, 1460);
  EXPECT_EQ(tank->mainGunHealth, 2710);
  // The cannon and main gun are single; the two turret rows, the top turret and the laser gun come
  // in pairs and count twice. That is 4470 + 2 x 4580 = 13630.
  int total = 2710 + 1760 + 2 * (1760 + 1360 + 0 + 1460);
  EXPECT_EQ(tank->health, total);
  EXPECT_EQ(tank->healthStart, total);
  EXPECT_FLOAT_EQ(BarFill(), 1.0f);

  // A second boss at stage 12 takes the scaled bonus, 1733 for a part and 2600 for the main gun.
  // On the plane the tail gun and main gun count once and the wing kinds twice, which totals
  // 18537.
  MainRun().levelGenerator.currentStage = 12;
  MainRun().kobbinPlane.mainGunLvl = 0;
  auto* plane = static_cast<BossPlane*>(MakeKind("BossPlane"));
  plane->smallWingTurretHealth = 10;
  plane->tailGunHealth = 20;
  plane->wingTurretSmallHealth = 30;
  plane->wingTurretLargeHealth = 40;
  plane->wingLaserGunSmallHealth = 50;
  plane->wingLaserGunLargeHealth = 0;
  plane->mainGunHealth = 60;
  Frames(1);
  EXPECT_EQ(plane->tailGunHealth, 20 + 1733);
  EXPECT_EQ(plane->wingLaserGunLargeHealth, 0);
  EXPECT_EQ(plane->mainGunHealth, 60 + 2600);
  EXPECT_EQ(plane->health, 2660 + 1753 + 2 * (1743 + 1763 + 1773 + 1783));
  // Each hit on a part lowers the total; the bar follows.
  plane->health = plane->healthStart / 4;
  plane->SetHealthBar();
  // The quarter was cut to a whole number, 18537 / 4 = 4634, so the fill is 0.24999 rather than
  // 0.25 and needs the tolerance.
  EXPECT_NEAR(BarFill(), 0.25f, 1e-3);
  EXPECT_NEAR(plane->healthFillRate, 0.25f, 1e-3);
  plane->health = -30;  // the last hit went past nothing
  plane->SetHealthBar();
  EXPECT_EQ(BarFill(), 0.0f);
}

// The fixture's part healths are zero unless a test sets them, and a zero base gains no bonus, so
// the total is 0 and the fill would otherwise be 0 / 0.
TEST_F(VehicleKinds, ABossWithNoHealthAtAllShowsAnEmptyBarRatherThanDivideByZero) {
  BossVehicle* ship = MakeKind("BossShip");
  Frames(1);
  EXPECT_EQ(ship->healthStart, 0);
  EXPECT_EQ(ship->healthFillRate, 0.0f);
  EXPECT_EQ(BarFill(), 0.0f);
}

// --- waves ------------------------------------------------------------------------------------

TEST_F(VehicleKinds, WaveSizesAndWingCountsGoByKindAndLevel) {
  struct Case {
    const char* type;
    int level, first, second, third, wings;
  };
  const Case cases[] = {
      {"BossPlane", 1, 2, 2, 1, 1},
      {"BossPlane", 2, 3, 4, 1, 2},
      {"BossPlane", 3, 3, 8, 1, 4},
      {"BossShip", 1, 2, 2, 1, 1},
      {"BossShip", 2, 3, 4, 1, 2},
      {"BossShip", 3, 3, 6, 1, 2},
      {"BossTank", 1, 2, 3, 1, 1},
      {"BossTank", 2, 2, 5, 1, 2},
      {"BossTank", 3, 2, 7, 1, 2},
      // Any other level fights as level 3.
      {"BossPlane", 0, 3, 8, 1, 4},
      {"BossShip", 4, 3, 6, 1, 2},
      {"BossTank", -1, 2, 7, 1, 2},
  };
  kptest::LogCapture log;
  for (const Case& c : cases) {
    BossVehicle* b = MakeKind(c.type, c.level);
    ASSERT_NE(b, nullptr);
    // Called directly, with no frame run in this loop, so the counts checked below come straight
    // from the level just set.
    b->SetWaveSizes();
    std::string shown = std::string(c.type) + " level " + std::to_string(c.level);
    EXPECT_EQ(b->turretsFirstWave, c.first) << shown;
    EXPECT_EQ(b->turretsSecondWave, c.second) << shown;
    EXPECT_EQ(b->turretsThirdWave, c.third) << shown;
    EXPECT_EQ(b->leftWingCount, c.wings) << shown;
    EXPECT_EQ(b->rightWingCount, c.wings) << shown;
    EXPECT_EQ(b->currentWave, c.first) << shown;
    // Compares addresses, not contents: the fixture's lists can hold the same parts, and only the
    // address tells which list was chosen.
    EXPECT_EQ(&b->CurrentParts(), c.level == 1   ? &b->TurretsLevel1
                                  : c.level == 2 ? &b->TurretsLevel2
                                                 : &b->TurretsLevel3)
        << shown;
    engine_->Destroy(b->GetObject());
  }
  // Levels 0, 4 and -1 are the three outside the range; the nine ordinary cases must add nothing.
  int warned = 0;
  for (const std::string& line : log.lines) warned += line.find("bossLevel") != std::string::npos;
  EXPECT_EQ(warned, 3) << "each boss with a level outside 1 to 3 says so once";
}

TEST_F(VehicleKinds, EachWaveIsArmedInListOrderAndTheNextOnlyThreeQuartersOfASecondAfterItFalls) {
  // A level-3 plane: 3 + 8 + 1 parts in list order.
  BossVehicle* b = MakeKind("BossPlane", 3);
  Frames(1);
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(Armed(*b, i) || Part(*b, i)->fired) << i;
  b->FireAway();
  // No frame has run since FireAway, so the first wave has to be armed within the call itself,
  // unlike the later waves.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Armed(*b, i), i < 3) << "part " << i << " first wave";
  EXPECT_EQ(b->currentWave, 3);

  // The first wave falls; the parts count it down and call for the next.
  b->currentWave = 0;
  // Taken before the call, so the difference from the probe's own firedAt is the full delay.
  double fell = kp::Time::time();
  b->EnableSecondWave();
  Seconds(0.7f);
  EXPECT_FALSE(Armed(*b, 3)) << "armed at once, not after 0.75 s";
  int frames = kptest::FramesUntil(
      *engine_, [&] { return Armed(*b, 3); }, 30);
  ASSERT_GT(frames, 0);
  // The delay can only end on a frame, so the measured time may be off by up to one frame.
  EXPECT_NEAR(Part(*b, 3)->firedAt - fell, 0.75, 1.0 / 60 + 1e-6);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Armed(*b, i), i < 11) << "part " << i << " second wave";
  EXPECT_EQ(b->currentWave, 8);
  EXPECT_EQ(b->leftWingCount, 4);

  b->currentWave = 0;
  b->EnableThirdWave();
  Seconds(0.7f);
  EXPECT_FALSE(Armed(*b, 11));
  Seconds(0.1f);
  EXPECT_TRUE(Armed(*b, 11)) << "the main gun";
  EXPECT_EQ(b->currentWave, 1);
  // Checks that arming a later wave did not send "FireAway" again to the parts of an earlier one.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Part(*b, i)->fired, 1) << "part " << i;
}

TEST_F(VehicleKinds, AListShortOfPartsCountsWhatItHasAndABossWithoutAMainGunStillFalls) {
  // A level-2 ship needs 3 + 4 + 1 parts; this one lists 4 (a content mistake).
  BossVehicle* b = MakeKind("BossShip", 2);
  // Four parts fill the first wave of 3, leave one for the second wave's 4 and none for the main
  // gun, so one test covers a short wave and an empty one.
  b->TurretsLevel2.resize(4);
  kptest::LogCapture log;
  Frames(1);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("TurretsLevel2 holds 4 of the 8 parts"), std::string::npos)
      << log.lines[0];
  b->FireAway();
  EXPECT_EQ(b->currentWave, 3);
  b->currentWave = 0;
  b->EnableSecondWave();
  Seconds(0.8f);
  EXPECT_TRUE(Armed(*b, 3));
  EXPECT_EQ(b->currentWave, 1) << "the one second-wave part it has";
  b->currentWave = 0;
  b->EnableThirdWave();
  Seconds(0.8f);
  // With no third-wave part there is nobody to bring the boss down, so the vehicle has to do it
  // itself within 0.8 s of being asked for the wave.
  EXPECT_TRUE(b->Destroyed()) << "a third wave with nothing to shoot left the boss unkillable";
}

TEST_F(VehicleKinds, ABossWhoseHolderHasNoArrivalClipArmsItsFirstWaveAsItTakesItsPlace) {
  // The arrival's end calls Ready, which arms the first wave; a holder without an arrival (a
  // content mistake) would leave the boss unkillable and the stage uncleared.
  BossVehicle* b = MakeKind("BossTank");
  // Removing the holder's Animation component leaves the boss no arrival clip, and so no clip end
  // to call Ready.
  engine_->Destroy(b->object().Child(0)->Get<kp::Animation>());
  Frames(1);
  // The rig already runs at the boss's speed, so the approach has nothing to ease and the test is
  // left with the arrival alone.
  rig_->speed = b->bgMovingSpeed;
  kptest::LogCapture log;
  generator_->CallBoss();
  ASSERT_GT(kptest::FramesUntil(
                *engine_, [&] { return b->bossCanMove; }, 60 * 3),
            0);
  EXPECT_TRUE(Armed(*b, 0) && Armed(*b, 1));
  EXPECT_FALSE(Armed(*b, 2));
  int said = 0;
  for (const std::string& l : log.lines) said += l.find("no arrival clip") != std::string::npos;
  EXPECT_EQ(said, 1);
  // With its arrival it waits for the clip's end, as before.
  engine_->Destroy(b->GetObject());
  // The second boss keeps its Animation. bossCanMove turns true as it takes its place, which is
  // before the clip ends, so its first wave must still be unarmed at that moment.
  b = MakeKind("BossTank");
  generator_->CallBoss();
  ASSERT_GT(kptest::FramesUntil(
                *engine_, [&] { return b->bossCanMove; }, 60 * 3),
            0);
  EXPECT_FALSE(Armed(*b, 0)) << "armed before its arrival ended";
}

// --- tint -------------------------------------------------------------------------------------

TEST_F(VehicleKinds, FromStageTenTheHullIsPaintedOneTableColourAndAMissingSpriteIsLoggedOnce) {
  // Misses are logged once and then remembered, so the memory is cleared first; otherwise an
  // earlier test's miss could swallow the line counted at the end.
  kp::lookup::Forget();
  auto colours = [](BossVehicle& b) {
    std::vector<kp::SpriteRenderer*> sprites;
    b.object().Child(0)->GetAllInChildren(sprites, true);
    return sprites;
  };
  auto make = [&](int stage) {
    MainRun().levelGenerator.currentStage = stage;
    std::string error;
    kp::Object* o =
        engine_->Instantiate("Boss/FixturePlaneTinted", {0, -50, -30}, {}, nullptr, &error);
    EXPECT_NE(o, nullptr) << error;
    Frames(1);
    return o->Get<BossVehicle>();
  };
  BossVehicle* below = make(9);
  std::vector<kp::SpriteRenderer*> sprites = colours(*below);
  ASSERT_EQ(sprites.size(), 17u) << "the fixture lacks one of the 18 sprites";
  // Stage 9 is the last without a tint, so every sprite must still be plain white.
  for (kp::SpriteRenderer* s : sprites) EXPECT_EQ(s->color, (kp::Color{1, 1, 1, 1}));

  // Starts after the stage-9 boss was made. The missing sprite's single line must still fall
  // inside this capture, which shows that a boss below stage 10 does not look for the sprites at
  // all.
  kptest::LogCapture log;
  std::set<int> seen;
  // n % 3 cycles through stages 10, 11 and 12, and forty bosses give each of the six colours ample
  // room to come up.
  for (int n = 0; n < 40; ++n) {
    BossVehicle* b = make(10 + n % 3);
    std::vector<kp::SpriteRenderer*> painted = colours(*b);
    int index = -1;
    for (int k = 0; k < 6; ++k)
      if (painted[0]->color == b->bossColors[static_cast<size_t>(k)]) index = k;
    ASSERT_GE(index, 0) << "not a colour of the table";
    seen.insert(index);
    for (kp::SpriteRenderer* s : painted) EXPECT_EQ(s->color, painted[0]->color);
    engine_->Destroy(b->GetObject());
  }
  EXPECT_EQ(seen.size(), 6u) << "every colour of the table comes up";
  int missing = 0;
  for (const std::string& line : log.lines)
    missing += line.find("PlaneWingSmallRightHolder/Damaged/PlaneWingDamaged") != std::string::npos;
  EXPECT_EQ(missing, 1);
}

// --- the approach -----------------------------------------------------------------------------

TEST_F(VehicleKinds, TheApproachEasesTheRigByAtMostAFifthAFrameLandsExactlyAndTheBossArrives) {
  struct Case {
    const char* type;
    float from;
  };
  // One start above the boss's speed of 2.1, one below and one already on it, where the approach
  // must leave the speed alone.
  const Case cases[] = {{"BossPlane", 4}, {"BossShip", 1}, {"BossTank", 2.1f}};
  for (const Case& c : cases) {
    std::string shown = std::string(c.type) + " from " + std::to_string(c.from);
    BossVehicle* b = MakeKind(c.type);
    MainRun().levelGenerator.currentStage = c.type == std::string("BossTank") ? 3 : 1;
    rig_->speed = c.from;
    generator_->CallBoss();
    Seconds(0.9f);
    EXPECT_EQ(rig_->speed, c.from) << shown << ": the approach waits a second";
    float last = rig_->speed;
    // The condition runs once a frame and so checks each step of the easing, not just its end. At
    // the full 0.2 a frame, 4 to 2.1 takes ten steps and 1 to 2.1 takes six, the last one cut to
    // 0.1 in both cases.
    int frames = kptest::FramesUntil(
        *engine_,
        [&] {
          float step = std::fabs(rig_->speed - last);
          EXPECT_LE(step, 0.2f + 1e-5f) << shown;
          if (c.from > 2.1f) {
            EXPECT_GE(rig_->speed, 2.1f) << shown << ": overshot";
          } else {
            EXPECT_LE(rig_->speed, 2.1f) << shown << ": overshot";
          }
          last = rig_->speed;
          return b->bossCanMove;
        },
        60 * 5);
    ASSERT_GT(frames, 0) << shown << ": never took its place";
    // Exact equality is meant: the last step has to land on the target, not merely near it.
    EXPECT_EQ(rig_->speed, b->bgMovingSpeed) << shown;
    const KindCase* kind = nullptr;
    for (const KindCase& k : kKinds)
      if (std::string(k.type) == c.type) kind = &k;
    kp::Animation* a = b->object().Child(0)->Get<kp::Animation>();
    EXPECT_TRUE(a->IsPlaying("Arrive")) << shown;
    EXPECT_EQ(b->cameraOffsetY, c.type == std::string("BossTank") ? 3 : 7) << shown;
    Seconds(0.6f);
    EXPECT_TRUE(a->IsPlaying(kind->movementClip)) << shown << ": the movement follows";
    // The arrival's end called Ready on the boss's first child: the first wave is armed.
    EXPECT_TRUE(Armed(*b, 0) && Armed(*b, 1)) << shown;
    EXPECT_FALSE(Armed(*b, 3)) << shown;
    float cameraY = kp::Camera::Main()->transform().Position().y;
    EXPECT_NEAR(b->object().transform.Position().y, cameraY + b->cameraOffsetY, 1e-3) << shown;
    engine_->Destroy(b->GetObject());
    Frames(1);
  }
}

// --- the fall and the hand-back ---------------------------------------------------------------

TEST_F(VehicleKinds, TheWarpZoneComesNineSecondsAfterThePlaneFallsElevenAfterAShipOrTank) {
  for (const KindCase& k : kKinds) {
    std::string shown = k.type;
    // The run state outlives each boss of this loop, so a stage cleared by the previous kind would
    // make the later check pass too early.
    MainRun().levelGenerator.stageCleared = false;
    BossVehicle* b = MakeKind(k.type);
    // Held as a Ptr because the object is destroyed during the test; the handle then reads as
    // null, which the check at the end depends on.
    kp::Ptr<kp::Object> boss = b->GetObject();
    Frames(1);
    // No approach runs in this test, so the camera offset it would have set is asked for directly.
    b->SetCameraOffsetY();
    rig_->bossTime = true;
    float z = boss->transform.Position().z;
    b->DestroyBoss();
    b->DestroyBoss();  // a second call changes nothing: one fall, one stage clear
    EXPECT_EQ(b->bossCanMove, !k.leftBehind) << shown;
    EXPECT_EQ(boss->transform.Position().z, z + (k.leftBehind ? 5 : 0)) << shown;
    kp::Animation* a = boss->Child(0)->Get<kp::Animation>();
    EXPECT_EQ(a->IsPlaying("DeathAnimation"), !k.leftBehind) << shown;
    if (k.leftBehind) {
      EXPECT_FALSE(a->IsPlaying()) << shown;
    }
    EXPECT_EQ(MainRun().popUpHandler.popupType, k.leftBehind ? 0 : 5) << shown;
    // The plane leaves 5 here and the ship, next in the table, must read 0, so the value is
    // cleared between kinds.
    MainRun().popUpHandler.popupType = 0;

    // The two waits bracket the moment: for the plane no warp zone at 8.95 s and one at 9.05 s.
    Seconds(k.fallsFor - 0.05f);
    EXPECT_EQ(engine_->FindWithTag("WarpZone"), nullptr) << shown << ": too early";
    Seconds(0.1f);
    kp::Object* warp = engine_->FindWithTag("WarpZone");
    ASSERT_NE(warp, nullptr) << shown;
    EXPECT_EQ(warp->Parent(), kp::Camera::Main()->GetObject()) << shown;
    EXPECT_EQ(warp->transform.localPosition, (kp::Vec3{0, 3.75f, 27})) << shown;
    EXPECT_FALSE(rig_->bossTime) << shown;
    // The warp zone comes first and the stage clear follows within the next half second, so at
    // this point the flag must still be down.
    EXPECT_FALSE(MainRun().levelGenerator.stageCleared) << shown;
    Seconds(0.5f);
    EXPECT_TRUE(MainRun().levelGenerator.stageCleared) << shown;
    EXPECT_EQ(rig_->speed, 0) << shown;
    EXPECT_EQ(rig_->transform().Position(), (kp::Vec3{0, 0, 0})) << shown;
    Seconds(1.0f);
    EXPECT_FALSE(boss) << shown << ": the boss is still there";
    // DestroyBoss was called twice; a second scheduled fall would show up here as a second warp
    // zone.
    int warps = static_cast<int>(engine_->FindAllWithTag("WarpZone").size());
    EXPECT_EQ(warps, 1) << shown;
    // Removed so that the next kind's "too early" check does not find this one.
    engine_->Destroy(warp);
    generator_->StopAllRoutines();  // the next stage's load: not this test's
    Frames(1);
  }
}

// --- a whole fight ----------------------------------------------------------------------------

TEST_F(VehicleKinds, AFightRunsFromTheCallThroughThreeWavesToTheStageClearWithTheBarFalling) {
  MainRun().levelGenerator.currentStage = 3;
  BossVehicle* b = MakeKind("BossTank");  // level 1: 2 + 3 + 1 parts
  kp::Ptr<kp::Object> boss = b->GetObject();
  Frames(1);
  // Replaces the computed total with six parts at 100 each, so each fall takes exactly a sixth off
  // the bar.
  b->health = b->healthStart = 600;
  b->SetHealthBar();
  for (int i = 0; i < 6; ++i) {
    // Parts 0 and 1 are the first wave, 2 to 4 the second and 5 the main gun, matching the 2 + 3 +
    // 1 of a level-1 tank.
    Part(*b, i)->wave = i < 2 ? 1 : i < 5 ? 2 : 3;
    // Staggered from 0.5 s to 1.5 s so that parts armed together never fall in the same frame; two
    // falls in one frame would leave one step missing from the recorded bar.
    Part(*b, i)->fallsAfter = 0.5f + 0.2f * static_cast<float>(i);
  }
  rig_->speed = 4;
  rig_->bossTime = true;
  generator_->CallBoss();
  std::vector<float> bar{BarFill()};
  int frames = kptest::FramesUntil(
      *engine_,
      [&] {
        // Records the fill only when it changes and only while the boss exists, giving one entry
        // for each fall after the full bar it starts from.
        if (boss && BarFill() != bar.back()) bar.push_back(BarFill());
        return MainRun().levelGenerator.stageCleared;
      },
      60 * 30);
  ASSERT_GT(frames, 0) << "the stage never cleared";
  // Six parts fell, each taking its share off the bar.
  EXPECT_EQ(bar, (std::vector<float>{1, 5 / 6.0f, 4 / 6.0f, 3 / 6.0f, 2 / 6.0f, 1 / 6.0f, 0}));
  EXPECT_FALSE(rig_->bossTime);
  EXPECT_NE(engine_->FindWithTag("WarpZone"), nullptr);
  Seconds(1.1f);
  EXPECT_FALSE(boss) << "the beaten boss was not taken away";
  generator_->StopAllRoutines();
}

// --- the simple boss --------------------------------------------------------------------------

TEST(SimpleBoss, ShotsTakeFiveAndShrinkTheBarAndTheBeatenBossOpensTheWarpZoneAndGoes) {
  kp::Store::UseMemory();
  ResetRun(Family::Main);
  kp::EngineConfig config = kptest::ConfigFor(kptest::DataDir("bosses_core"));
  config.headless = true;
  auto engine = std::make_unique<kp::Engine>(config);
  engine->AddModule(kp::CreatePhysicsModule(engine->Config()));
  engine->AddModule(kp::CreateRenderModule(engine->Config(), nullptr));
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("SimpleArena", &error)) << error;
  engine->Frame();
  kp::Object* object = engine->Find("Boss");
  auto* boss = object->Get<Boss>();
  auto* rig = engine->FindComponent<GameManager>();
  // Switched on by hand so that the check after the last shot, that the beaten boss switched it
  // off, means something.
  rig->bossTime = true;

  boss->SummonBoss();
  EXPECT_TRUE(engine->Find("BossTime")->Get<kp::Renderer>()->Enabled());
  kptest::RunFrames(*engine, 60 * 2);
  EXPECT_FALSE(engine->Find("BossTime")->Get<kp::Renderer>()->Enabled());
  kptest::RunFrames(*engine, 20);
  EXPECT_TRUE(engine->FindPath("Rig/Main Camera/BossTepach")->ActiveSelf());
  kptest::RunFrames(*engine, 10);
  EXPECT_EQ(rig->speed, 2.0f) << "eased 0.2 a frame to the boss's speed";

  struct Shot {
    const char* tag;
    int health;
  };
  // The boss starts at 15 and each shot takes 5. A "PlayerBullet" is used up and switched off by
  // the hit, while a "WingBullet" stays active.
  const Shot shots[] = {{"WingBullet", 10}, {"PlayerBullet", 5}, {"PlayerBullet", 0}};
  for (const Shot& s : shots) {
    kp::Object* bullet = engine->CreateObject(std::string("Shot") + s.tag);
    bullet->tag = s.tag;
    auto* shape = bullet->Add<kp::CircleCollider2D>();
    // The trigger handler is called directly, so the shots need no flight or physics step and the
    // order of hits is fixed.
    boss->OnTriggerEnter2D(*shape);
    EXPECT_EQ(boss->health, s.health) << s.tag;
    EXPECT_EQ(bullet->ActiveSelf(), std::string(s.tag) != "PlayerBullet") << s.tag;
  }
  // Expects 0.975, two steps of 0.0125 off the full width, though three shots have landed.
  EXPECT_NEAR(object->Find("HealthBar")->transform.localScale.x, 1 - 2 * 0.0125f, 1e-5);
  EXPECT_TRUE(object->Find("BossHit")->Get<kp::Renderer>()->Enabled());
  kptest::RunFrames(*engine, 10);
  EXPECT_FALSE(object->Find("BossHit")->Get<kp::Renderer>()->Enabled());

  // Health already stands at 0 after the third shot; the boss's defeat is checked after this
  // further one.
  kp::Object* last = engine->CreateObject("LastShot");
  last->tag = "PlayerBullet";
  boss->OnTriggerEnter2D(*last->Add<kp::CircleCollider2D>());
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_TRUE(engine->FindPath("Rig/Main Camera/Splendid")->Get<kp::Renderer>()->Enabled());
  kp::Object* warp = engine->Find("WarpZone");
  EXPECT_EQ(warp->Parent(), kp::Camera::Main()->GetObject());
  EXPECT_TRUE(warp->Get<kp::Renderer>()->Enabled());
  EXPECT_TRUE(warp->Get<OffsetTexture>()->Enabled());
  EXPECT_FALSE(rig->bossTime);
  // Just over a second of frames, after which the "Splendid" sign must be off again.
  kptest::RunFrames(*engine, 61);
  EXPECT_FALSE(engine->FindPath("Rig/Main Camera/Splendid")->Get<kp::Renderer>()->Enabled())
      << "the next stage's load was not started";
  engine.reset();
  ResetRun(Family::Main);
}
