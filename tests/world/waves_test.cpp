// Waves in a small scene (tests/data/waves): slot after slot is launched on time, the wave keeps
// pace with the rig and goes after its last flight; a marker makes a wave on each touch of the
// sensor, paints the recoloured ones and says so when a wave has no template; ground groups
// wake no more members than they have; a boss salvo fires only while its gun is there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/GroundEnemiesActivation.h"
#include "world/SetEnemyWave.h"
#include "world/WaveChoice.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class Waves : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRun(Family::Main);
    engine_ = std::make_unique<kp::Engine>(kptest::ConfigFor(kptest::DataDir("waves")));
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow("Waves", &error)) << error;
    engine_->Frame();
    marker_ = engine_->FindPath("Marker")->Get<SetEnemyWave>();
    MainRun().moveBg.canMove = true;  // in flight
  }
  void TearDown() override {
    engine_.reset();
    ResetRun(Family::Main);
  }
  kp::Engine& engine() { return *engine_; }
  static bool Flying(kp::Object* slot) { return slot->Child(0)->Get<kp::Animation>()->IsPlaying(); }
  static std::string BodyOf(kp::Object* wave, int slot) {
    return wave->Child(slot)->Child(0)->Child(0)->Get<kp::SpriteRenderer>()->sprite;
  }
  static std::string HitOf(kp::Object* wave, int slot) {
    return wave->Child(slot)->Child(0)->Child(0)->Child(1)->Get<kp::SpriteRenderer>()->sprite;
  }
  // The marker enters the sensor (at y 20) and leaves it again.
  void PassTheSensor() {
    marker_->transform().SetPosition({3, 20, 1});
    engine().Frame();
    marker_->transform().SetPosition({3, 0, 1});
    engine().Frame();
  }

  std::unique_ptr<kp::Engine> engine_;
  SetEnemyWave* marker_ = nullptr;
};

TEST_F(Waves, SlotsLaunchOneAfterAnotherAndTheWaveGoesAfterItsLastFlight) {
  kp::Object* wave = engine().Instantiate("EnemyWaves/Basic/EnemyWaveBasic24", kp::Vec3{0, 10, 0});
  ASSERT_NE(wave, nullptr);
  kp::Ptr<kp::Object> alive(wave);
  std::vector<kp::Object*> slots = {wave->Child(0), wave->Child(1), wave->Child(2)};
  double start = kp::Time::time();
  std::vector<double> launched(3, -1);
  double gone = -1;
  for (int f = 0; f < 200 && gone < 0; ++f) {
    engine().Frame();
    double t = kp::Time::time() - start;
    if (!alive) {
      gone = t;
      break;
    }
    for (int i = 0; i < 3; ++i)
      if (launched[static_cast<size_t>(i)] < 0 && Flying(slots[static_cast<size_t>(i)]))
        launched[static_cast<size_t>(i)] = t;
  }
  // A quarter second apart, the first at once; gone three launches, one flight and half a
  // second after the first: 2.25 s. The wave stood still: the world was not moving.
  ASSERT_GE(launched[0], 0);
  EXPECT_NEAR(launched[1] - launched[0], 0.25, kFrame + 1e-6);
  EXPECT_NEAR(launched[2] - launched[0], 0.5, kFrame + 1e-6);
  EXPECT_NEAR(gone - launched[0], 2.25, kFrame + 1e-6);
}

TEST_F(Waves, AWaveKeepsPaceWithTheRigWhileTheWorldMoves) {
  kp::Object* wave = engine().Instantiate("EnemyWaves/Basic/EnemyWaveBasic17", kp::Vec3{0, 10, 0});
  kptest::RunFrames(engine(), 30);
  EXPECT_FLOAT_EQ(wave->transform.Position().y, 10);
  MainRun().gameManager.canMove = true;
  kp::Object* rig = engine().FindPath("Rig");
  float rigFrom = rig->transform.Position().y;
  kptest::RunFrames(engine(), 60);
  // One second at the rig's speed of 4: both climbed as far.
  EXPECT_NEAR(wave->transform.Position().y, 14, 1e-3);
  EXPECT_NEAR(rig->transform.Position().y - rigFrom, 4, 1e-3);
}

TEST_F(Waves, AMarkerMakesAWaveOnEveryTouchOfTheSensorWhereItStands) {
  // The boss approach: no draw, the marker's family and the run's index stand (Basic 24).
  MainRun().levelGenerator.terrainsPassed = 9;
  MainRun().setEnemyWave.randomNumber = 24;
  marker_->randomLevelOfEnemy = world::kBasic;
  marker_->transform().SetPosition({3, 20, 1});
  engine().Frame();
  kp::Object* first = marker_->EnemyWave.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "EnemyWaveBasic24 (copy)");
  EXPECT_FLOAT_EQ(first->transform.Position().x, 3);
  EXPECT_FLOAT_EQ(first->transform.Position().y, 20);
  engine().Frame();
  EXPECT_EQ(marker_->EnemyWave.Get(), first);  // staying on the sensor is one touch
  marker_->transform().SetPosition({3, 0, 1});
  engine().Frame();
  PassTheSensor();
  ASSERT_NE(marker_->EnemyWave.Get(), nullptr);
  EXPECT_NE(marker_->EnemyWave.Get(), first);
  EXPECT_EQ(marker_->currentTerrainInStage, 9);
}

// Before the take-off the plane sits on its pad: a marker already at the sensor keeps its wave
// until the flight begins, then makes it once.
TEST_F(Waves, AMarkerAtTheSensorBeforeTheTakeOffWaitsForTheFlight) {
  MainRun().moveBg.canMove = false;
  MainRun().levelGenerator.terrainsPassed = 9;
  MainRun().setEnemyWave.randomNumber = 24;
  marker_->randomLevelOfEnemy = world::kBasic;
  marker_->transform().SetPosition({3, 20, 1});
  for (int i = 0; i < 120; ++i) engine().Frame();
  EXPECT_EQ(marker_->EnemyWave.Get(), nullptr) << "no wave flies at a plane on its pad";
  MainRun().moveBg.canMove = true;
  engine().Frame();
  kp::Object* wave = marker_->EnemyWave.Get();
  ASSERT_NE(wave, nullptr);
  EXPECT_EQ(wave->name, "EnemyWaveBasic24 (copy)");
  for (int i = 0; i < 10; ++i) engine().Frame();
  EXPECT_EQ(marker_->EnemyWave.Get(), wave) << "made once";
}

TEST_F(Waves, RecolouredWavesTakeThePlayersColourOthersKeepTheirOwnSprites) {
  // A fully upgraded plane on stage 5: always orange, grade 3.
  MainRun().kobbinPlane.enemyLevelIndex = 36;
  MainRun().levelGenerator.currentStage = 5;
  MainRun().levelGenerator.terrainsPassed = 9;
  MainRun().setEnemyWave.randomNumber = 24;
  marker_->randomLevelOfEnemy = world::kBasic;
  PassTheSensor();
  kp::Object* painted = marker_->EnemyWave.Get();
  ASSERT_NE(painted, nullptr);
  EXPECT_EQ(marker_->SetTypeAndColor(), "EnemyOrange3");
  for (int slot = 0; slot < painted->ChildCount(); ++slot) {
    EXPECT_EQ(BodyOf(painted, slot), "test/Orange3") << slot;
    EXPECT_EQ(HitOf(painted, slot), "test/hit3") << slot;
  }
  marker_->MakeWave(world::kBasic, 17);
  kp::Object* own = marker_->EnemyWave.Get();
  ASSERT_NE(own, nullptr);
  for (int slot = 0; slot < own->ChildCount(); ++slot) {
    EXPECT_EQ(BodyOf(own, slot), "own/body") << slot;
    EXPECT_EQ(HitOf(own, slot), "own/hit") << slot;
  }
}

TEST_F(Waves, AWaveWithoutATemplateMakesNothingAndSaysSoOnce) {
  kptest::LogCapture log;
  // A marker that never drew, on the boss approach: the Advanced family, which has no waves here.
  MainRun().levelGenerator.terrainsPassed = 12;
  MainRun().setEnemyWave.randomNumber = 3;
  PassTheSensor();
  EXPECT_EQ(marker_->EnemyWave.Get(), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("object \"Marker\": SetEnemyWave: no wave "
                              "\"Advanced/EnemyWaveAdvanced3\", none made"),
            std::string::npos)
      << log.lines[0];
  // The next touch tries again, and a wave made before is not taken for this one.
  marker_->MakeWave(world::kBasic, 17);
  ASSERT_NE(marker_->EnemyWave.Get(), nullptr);
  PassTheSensor();
  EXPECT_EQ(marker_->EnemyWave.Get(), nullptr);
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(Waves, AGroundGroupWakesNoMoreThanItHasAndTheKillerPutsItOut) {
  kp::Object* group = engine().FindPath("Group");
  auto* wake = group->Child(0)->Get<GroundEnemiesActivation>();
  kp::Collider2D* sensor = engine().FindPath("Sensor")->Get<kp::Collider2D>();
  kp::Collider2D* killer = engine().FindPath("Killer")->Get<kp::Collider2D>();
  // The boss approach keeps the scene's 7, more than the group's three members.
  MainRun().levelGenerator.terrainsPassed = 9;
  wake->OnTriggerEnter2D(*sensor);
  EXPECT_EQ(wake->randomNumber, 7);
  for (int i = 0; i < group->ChildCount(); ++i) EXPECT_TRUE(group->Child(i)->ActiveSelf()) << i;
  wake->OnTriggerEnter2D(*killer);
  EXPECT_FALSE(group->ActiveSelf());
}

TEST_F(Waves, ASalvoFiresOnlyWhileItsGunIsThereThenLeavesItAndGoes) {
  kp::Object* muzzle = engine().FindPath("Boss/Barrel/Muzzle");
  kp::Object* gun = engine().FindPath("Boss/MainGun");
  muzzle->transform.SetPosition({2, 5, 0});
  kp::Object* salvo = engine().Instantiate("Salvo", muzzle);
  ASSERT_NE(salvo, nullptr);
  kp::Ptr<kp::Object> alive(salvo);
  auto shot = [&](int i) { return salvo->Child(i)->Child(0)->Get<kp::Animation>(); };
  engine().Frame();
  EXPECT_TRUE(shot(0)->IsPlaying());
  gun->SetActive(false);  // the gun is shot off before the second shot
  int frames = kptest::FramesUntil(
      engine(), [&] { return !alive || salvo->Parent() == nullptr; }, 120);
  ASSERT_GT(frames, 0);
  ASSERT_TRUE(alive);
  EXPECT_FALSE(shot(1)->IsPlaying());
  EXPECT_FALSE(shot(2)->IsPlaying());
  EXPECT_FLOAT_EQ(salvo->transform.Position().x, 2);  // where it was when it left the gun
  EXPECT_FLOAT_EQ(salvo->transform.Position().y, 5);
  EXPECT_GT(kptest::FramesUntil(
                engine(), [&] { return !alive; }, 120),
            0);
}

}  // namespace
