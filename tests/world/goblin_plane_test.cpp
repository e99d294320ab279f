// The game's own goblin planes on Woods: every colour and grade has its art, an armed one fires
// from the stage's enemy bullet pool, and a kill plays the explosion and then removes the plane.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"
#include "world/Enemy.h"
#include "world/EnemyBullet.h"

namespace {

namespace fs = std::filesystem;

// The hit flash is shared by the colours and differs by grade alone, so three colours at three
// grades ask for nine bodies but just three flashes. EXPECT lets the loops run on, so one run
// names each missing file.
TEST(GoblinPlanes, EveryColourAndGradeHasItsBodyAndHitArt) {
  fs::path art = fs::path(kp::DefaultAssetDir()) / "art" / "enemies";
  for (const char* colour : {"blue", "yellow", "orange"})
    for (int grade = 1; grade <= 3; ++grade) {
      std::string body = std::string("goblin_") + colour + "_" + std::to_string(grade) + ".png";
      EXPECT_TRUE(fs::exists(art / body)) << body;
    }
  for (int grade = 1; grade <= 3; ++grade) {
    std::string hit = "goblin_hit_" + std::to_string(grade) + ".png";
    EXPECT_TRUE(fs::exists(art / hit)) << hit;
  }
}

// The game's content with one more template: an armed goblin plane holding still, as a wave's
// launch slot would hold it.
class GoblinOnWoods : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store and the run are global, so both are set before the scene loads and once more in
    // TearDown.
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    // The probe files go into a scratch copy, which leaves the game's own content directory
    // untouched.
    fs::copy(kp::DefaultContentDir(), content_.Dir(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // A looping clip without curves moves nothing, so the goblin stays at x 3, y 6, the numbers
    // the bullet checks rest on.
    content_.Write("clips/Probe/Still.json",
                   R"({"name": "Still", "length": 1, "wrap": "loop", "curves": []})");
    content_.Write("templates/Probe/Goblin.json", R"({
      "name": "Slot",
      "children": [{"template": "Enemies/GoblinPlaneGun",
                    "with": {"path": "Probe/Still", "sub": 0, "body": "enemies/goblin_orange_3",
                             "hit": "enemies/goblin_hit_3"}}]})");
    std::string error;
    engine_ = kptest::LoadGameScene("Woods", &error, kptest::ConfigFor(content_.Dir()), true);
    ASSERT_NE(engine_, nullptr) << error;
  }
  void TearDown() override {
    // The engine goes first, so the scene is torn down while the store and the run it used are
    // still in place.
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
  }

  kptest::ScratchContent content_{"goblin"};
  std::unique_ptr<kp::Engine> engine_;
};

TEST_F(GoblinOnWoods, AnArmedGoblinFiresFromThePoolAndBlowsUpWhenShotDown) {
  kp::Object* slot = engine_->Instantiate("Probe/Goblin", {3, 6, 0}, {});
  ASSERT_NE(slot, nullptr);
  // The holder is held by a kp::Ptr, which tests false once its object is destroyed. The last
  // check depends on that, as a raw pointer could not be asked.
  kp::Ptr<kp::Object> holder = slot->Child(0);
  ASSERT_TRUE(holder);
  Enemy* enemy = holder->Child(0)->Get<Enemy>();
  ASSERT_NE(enemy, nullptr);
  EXPECT_TRUE(enemy->HasGun);
  EXPECT_NE(enemy->object().Find("BulletPool"), nullptr);
  ASSERT_TRUE(enemy->enemyBulletPool);
  EXPECT_EQ(enemy->enemyBulletPool->ChildCount(), 40);

  kp::Object* first = enemy->enemyBulletPool->Child(0);
  auto* bullet = first->Get<EnemyBullet>();
  // The wait watches child 0 alone, so it also expects the pool to hand out its first bullet
  // first.
  int frames = kptest::FramesUntil(
      *engine_, [&] { return !bullet->available; }, 200);
  ASSERT_GT(frames, 0) << "seen, it fires within two seconds";
  EXPECT_NEAR(first->transform.Position().x, 3, 1e-3);
  kptest::RunFrames(*engine_, 10);
  EXPECT_LT(first->transform.Position().y, 6) << "straight down the screen";

  // One point more than the health left kills in a single hit, whatever health the tables gave.
  // The score was reset in SetUp, so the 25 below is the pay for this kill alone.
  enemy->TakeDamage(enemy->health + 1);
  EXPECT_EQ(MainRun().kobbinPlane.score, 25);
  kptest::RunFrames(*engine_, 2);
  EXPECT_FALSE(holder->Find("EnemiePlane")->ActiveSelf()) << "the wreck is hidden";
  EXPECT_TRUE(holder->Find("Explosion")->ActiveSelf());
  kptest::RunFrames(*engine_, 40);
  EXPECT_FALSE(holder) << "the death clip removes the goblin";
}

}  // namespace
