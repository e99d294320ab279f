// The plane's damage: armor takes a hit first, the shield stops every contact, a laser hurts
// for as long as it touches, and health below 1 is a death.
#include <gtest/gtest.h>

#include "menus/PopUpHandler.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/plane/WoodsScene.h"
#include "world/EnemyDamage.h"

// Stands in for a pooled enemy bullet: counts the times it is sent back to its pool.
class TestPooledBullet : public kp::Component {
  KP_COMPONENT(TestPooledBullet)
  int resets = 0;
  void ResetBullet() { ++resets; }
};
KP_REGISTER(TestPooledBullet) { t.Op("ResetBullet", &TestPooledBullet::ResetBullet); }

namespace {

class PlaneDamage : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override {
    engine_.reset();
    Fresh();
  }
  static void Fresh() {
    kp::Store::UseMemory();
    ResetRun(Family::Main);
  }
  void Load(int stage = 1) {
    engine_.reset();
    MainRun().levelGenerator.currentStage = stage;
    engine_ = std::make_unique<kp::Engine>(kptest::ConfigFor(kptest::DataDir("damage")));
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow("DamageRange", &error)) << error;
    engine_->Frame();
    plane_ = KobbinPlane::Instance();
    ASSERT_NE(plane_, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame();
  }
  // Lays the hazard on the plane for `frames` frames, then takes it away again.
  void Touch(const std::string& name, int frames) {
    kp::Ptr<kp::Object> o = engine_->Find(name);
    ASSERT_TRUE(o) << name;
    kp::Vec3 home = o->transform.Position();
    o->transform.SetPosition({0, 0, 0});
    Frames(frames);
    if (o) o->transform.SetPosition(home);
    Frames(3);
  }

  std::unique_ptr<kp::Engine> engine_;
  KobbinPlane* plane_ = nullptr;
};

TEST_F(PlaneDamage, ContactsTakeArmorFirstThenHealth) {
  struct Case {
    const char* what;
    const char* hazard;
    int frames, armor, health;
    bool shield;
    int armorAfter, healthAfter, deaths;
  };
  const int mace = -1;  // stands for the plane's mace damage
  const Case cases[] = {
      {"armor soaks part of a hit", "EnemyBullet", 2, 300, 1000, false, 0, 800, 0},
      {"armor soaks all of a hit", "EnemyBullet", 2, 600, 1000, false, 100, 1000, 0},
      {"a hit that leaves 1 health", "EnemyBigBullet", 2, 301, 1000, false, 0, 1, 0},
      {"a hit through armor kills", "EnemyBigBullet", 2, 300, 1000, false, 0, 0, 1},
      {"no armor: damage equal to health kills", "EnemyBullet", 2, 0, 500, false, 0, 0, 1},
      {"the shield stops a bullet", "EnemyBullet", 2, 0, 500, true, 0, 500, 0},
      {"a meteor deals 750", "Meteor", 2, 100, 1000, false, 0, 350, 0},
      {"the shield stops a meteor", "Meteor", 2, 100, 1000, true, 100, 1000, 0},
      {"a mace", "MaceHead", 2, 0, 1000, false, 0, mace, 0},
      {"a laser, 0.5 s", "EnemyLaser", 30, 0, 1000, false, 0, 1000 - 5 * 40, 0},
      {"a laser eats armor, 1 s", "EnemyLaser", 60, 1000, 1000, false, 1000 - 10 * 40, 1000, 0},
      {"the shield stops a laser", "EnemyLaser", 30, 0, 1000, true, 0, 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Load();
    KobbinPlaneState& run = MainRun().kobbinPlane;
    run.armor = c.armor;
    run.health = c.health;
    plane_->shieldActive = c.shield;
    Touch(c.hazard, c.frames);
    int healthAfter = c.healthAfter == mace ? c.health - plane_->maceDamage : c.healthAfter;
    EXPECT_EQ(run.armor, c.armorAfter);
    EXPECT_EQ(run.health, healthAfter);
    EXPECT_EQ(run.numberOfKills, c.deaths);
    EXPECT_FALSE(plane_->continuousDamage);
    // A pooled bullet goes back to its pool when it touches the plane, shield or not.
    if (auto* pooled = engine_->Find(c.hazard)->Get<TestPooledBullet>()) {
      EXPECT_EQ(pooled->resets, 1);
    }
  }
}

// Mines and blades hurt once, however often they touch; a long bullet is gone once it hits, a
// rocket stays to play its explosion.
TEST_F(PlaneDamage, OneShotHazardsHurtOnce) {
  struct Case {
    const char* hazard;
    int touches, damage;
    bool remains;
  };
  const Case cases[] = {
      {"Mine", 2, 100, true},
      {"SawBlades", 2, 300, true},
      {"EnemyLongBullet", 1, 200 + 15, false},
      {"Rocket", 1, 10 + 20 + 80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hazard);
    Fresh();
    Load();
    KobbinPlaneState& run = MainRun().kobbinPlane;
    run.armor = 0;
    run.health = 1000;
    for (int i = 0; i < c.touches; ++i) Touch(c.hazard, 2);
    EXPECT_EQ(run.health, 1000 - c.damage);
    EXPECT_EQ(engine_->Find(c.hazard) != nullptr, c.remains);
  }
}

TEST_F(PlaneDamage, NothingHurtsAnInvinciblePlane) {
  Load();
  KobbinPlaneState& run = MainRun().kobbinPlane;
  run.armor = 0;
  run.health = 100;
  plane_->invincible = true;
  for (const char* hazard : {"EnemyBigBullet", "Meteor", "EnemyLaser"}) Touch(hazard, 20);
  EXPECT_EQ(run.health, 100);
  EXPECT_EQ(run.numberOfKills, 0);
}

TEST_F(PlaneDamage, EveryDeathIsCountedOnce) {
  Load();
  KobbinPlaneState& run = MainRun().kobbinPlane;
  run.armor = 0;
  run.health = 100;
  plane_->TakeDamage(100);
  EXPECT_EQ(run.health, 0);
  EXPECT_EQ(run.numberOfKills, 1);
  plane_->TakeDamage(10);
  EXPECT_EQ(run.numberOfKills, 1);
  run.health = 50;
  plane_->TakeDamage(60);
  EXPECT_EQ(run.numberOfKills, 2);
  // Two shots arriving in the same physics step.
  run.health = 100;
  for (const char* name : {"EnemyBullet", "EnemyBigBullet"})
    engine_->Find(name)->transform.SetPosition({0, 0, 0});
  Frames(2);
  EXPECT_EQ(run.health, 0);
  EXPECT_EQ(run.numberOfKills, 3);
}

TEST_F(PlaneDamage, RocketsAndLongBulletsGrowWithTheStage) {
  Load(3);
  auto damage = [&](const char* name) { return engine_->Find(name)->Get<EnemyDamage>()->damage; };
  EXPECT_EQ(damage("Rocket"), 10 + 140);
  EXPECT_EQ(damage("LongBulletJepPack"), 10 + 36);
  EXPECT_EQ(damage("EnemyBullet"), 500);
  EXPECT_EQ(EnemyDamage::StageBonus("BigLongBulletX", 3), 45);
}

// On Woods: a hit flashes the plane; the first death of a run opens the keep-playing screen,
// the second game over.
TEST(PlaneDeath, TheFirstDeathOffersASecondChanceTheSecondEndsTheRun) {
  kp::Store::UseMemory();
  woods::Scene scene;
  std::string error;
  ASSERT_TRUE(scene.Load(&error)) << error;
  scene.Tap(woods::Scene::Point(270, 450));
  scene.Frames(40);
  KobbinPlane* plane = KobbinPlane::Instance();
  ASSERT_NE(plane, nullptr);
  KobbinPlaneState& run = MainRun().kobbinPlane;
  // A hit flashes the plane for 0.1 s.
  ASSERT_TRUE(plane->planeHit);
  auto* flash = plane->planeHit->Get<kp::Renderer>();
  ASSERT_NE(flash, nullptr);
  plane->TakeDamage(1);
  EXPECT_TRUE(flash->Enabled());
  scene.Frames(8);
  EXPECT_FALSE(flash->Enabled());
  run.armor = 0;
  plane->TakeDamage(run.health);
  scene.Frames(5);
  EXPECT_EQ(run.health, 0);
  EXPECT_EQ(run.numberOfKills, 1);
  EXPECT_EQ(MainRun().popUpHandler.popupType, 3);
  plane->NewPlane();
  scene.Frames(60);
  EXPECT_EQ(run.health, run.healthStart);
  plane->TakeDamage(run.health + 1);
  scene.Frames(5);
  EXPECT_EQ(run.numberOfKills, 2);
  EXPECT_EQ(MainRun().popUpHandler.popupType, 4);
  scene.Unload();
  kp::Store::UseMemory();
}

}  // namespace
