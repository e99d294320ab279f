// The tutorial's enemy fire beside the game's, built in code: an aimed tutorial bullet flies at
// the tutorial plane itself along the unit vector from its launch point, the game's at a point
// behind the game's plane, scaled; a tutorial projectile's damage does not grow with the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "plane/KobbinPlane.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tutorial/Tut_EnemyBullet.h"
#include "tutorial/Tut_EnemyDamage.h"
#include "tutorial/Tut_KobbinPlane.h"
#include "world/EnemyBullet.h"
#include "world/EnemyDamage.h"

namespace {

class TutorialFire : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRun(Family::Main);
    ResetRun(Family::Tutorial);
    engine_ = std::make_unique<kp::Engine>(kptest::ConfigFor(kp::DefaultContentDir()));
    engine_->AddModule(kp::CreateRenderModule(engine_->Config(), nullptr));
  }
  void TearDown() override {
    engine_.reset();
    ResetRun(Family::Main);
    ResetRun(Family::Tutorial);
  }
  template <class Plane>
  void PlaneAt(const char* name, kp::Vec3 at) {
    kp::Object* o = engine_->CreateObject(name);
    o->transform.SetPosition(at);
    o->Add<Plane>();
  }
  template <class Bullet>
  Bullet* Aimed(kp::Vec3 from) {
    kp::Object* o = engine_->CreateObject("EnemyBullet");
    auto* b = o->Add<Bullet>();
    b->FireStraight = false;
    b->enemyPosition = from;
    b->initialized = true;
    return b;
  }
  std::unique_ptr<kp::Engine> engine_;
};

TEST_F(TutorialFire, AnAimedBulletFliesAtItsOwnFamilysPlaneAlongTheUnitVector) {
  kptest::LogCapture quiet;  // bare planes: their bars and screens are not here
  PlaneAt<KobbinPlane>("GamePlane", {-3, -8, 0});
  PlaneAt<Tut_KobbinPlane>("TutorialPlane", {0, -8, 0});
  auto* tutorial = Aimed<Tut_EnemyBullet>({6, 10, 0});
  auto* game = Aimed<EnemyBullet>({6, 10, 0});
  engine_->Frame();
  ASSERT_FALSE(tutorial->available);
  EXPECT_EQ(tutorial->targetPosition, (kp::Vec3{0, -8, 0})) << "the plane itself, no z offset";
  kp::Vec3 unit = kp::Vec3{-6, -18, 0}.Normalized();
  EXPECT_NEAR(tutorial->directionVector.x, unit.x, 1e-5);
  EXPECT_NEAR(tutorial->directionVector.y, unit.y, 1e-5);
  EXPECT_NEAR(tutorial->directionVector.z, 0, 1e-5);
  // The game's: behind its own plane, and divided by the distance of the two points' directions.
  EXPECT_EQ(game->targetPosition, (kp::Vec3{-3, -8, -15}));
  kp::Vec3 plain = (game->targetPosition - kp::Vec3{6, 10, 0}).Normalized();
  ASSERT_GT(game->distance, 1e-3f);
  EXPECT_NEAR(game->directionVector.x, plain.x / game->distance, 1e-4);

  kp::Vec3 start = tutorial->transform().Position();
  kptest::RunFrames(*engine_, 30);
  kp::Vec3 moved = tutorial->transform().Position() - start;
  EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.y * moved.y),
              static_cast<float>(tutorial->speed) * 0.5f, 0.05f)
      << "at its speed along the unit vector";
}

TEST_F(TutorialFire, ATutorialProjectilesDamageDoesNotGrowWithTheStage) {
  MainRun().levelGenerator.currentStage = 3;
  TutorialRun().levelGenerator.currentStage = 3;
  for (const char* name : {"Rocket", "LongBullet"}) {
    SCOPED_TRACE(name);
    kp::Object* game = engine_->CreateObject(name);
    game->SetActive(false);
    game->Add<EnemyDamage>()->damage = 10;
    kp::Object* tutorial = engine_->CreateObject(name);
    tutorial->SetActive(false);
    tutorial->Add<Tut_EnemyDamage>()->damage = 10;
    game->SetActive(true);
    tutorial->SetActive(true);
    EXPECT_EQ(game->Get<EnemyDamage>()->damage, 10 + EnemyDamage::StageBonus(name, 3));
    EXPECT_GT(game->Get<EnemyDamage>()->damage, 10);
    EXPECT_EQ(tutorial->Get<Tut_EnemyDamage>()->damage, 10);
  }
}

}  // namespace
