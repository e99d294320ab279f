// The game's ground enemies on Woods: a nest wakes as many members as the terrain draws, from
// the first on; each kind gets its health from the tables, its guns turn to the plane and fire
// from the stage's pool, and a kill plays its own explosion sound, pays once and leaves a crater.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "plane/KobbinPlane.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Random.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "profile/StageProgress.h"
#include "shell/RunState.h"
#include "shell/SoundManager.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/Enemy.h"
#include "world/EnemyBullet.h"
#include "world/GroundEnemiesActivation.h"

namespace {

namespace fs = std::filesystem;

// Woods as the game has it, before take-off: the camera rig and its spawn sensor hold still.
class GroundOnWoods : public ::testing::Test {
 protected:
  void SetUp() override { Load(); }
  void TearDown() override {
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
  }
  void Load(int maxStage = 0) {
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    if (maxStage > 0) profile::WriteMaxStage(maxStage);
    kp::EngineConfig config = kptest::ConfigFor(kp::DefaultContentDir());
    config.headless = true;
    engine_ = std::make_unique<kp::Engine>(config);
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
    engine_->AddModule(kp::CreateRenderModule(engine_->Config(), nullptr));
    engine_->AddModule(kp::CreateAudioModule(engine_->Config()));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow("Woods", &error)) << error;
    engine_->Frame();
  }
  void Frames(int n) { kptest::RunFrames(*engine_, n); }
  // A member template made where the test wants it, awake; its enemy.
  Enemy* Make(const std::string& kind, kp::Vec3 at) {
    kp::Object* member = engine_->Instantiate("Enemies/" + kind, at, {});
    if (!member) return nullptr;
    Enemy* enemy = nullptr;
    engine_->ForEachObject([&](kp::Object& o) {
      for (kp::Object* up = o.Parent(); up && !enemy; up = up->Parent())
        if (up == member) enemy = o.Get<Enemy>();
    });
    return enemy;
  }

  std::unique_ptr<kp::Engine> engine_;
};

TEST_F(GroundOnWoods, ANestWakesTheDrawnCountFromItsFirstMemberOn) {
  struct Case {
    int terrain;  // pieces passed
    int least, most;
  };
  // Seven members and the activation strip: eight children.
  const Case cases[] = {{0, 2, 3}, {2, 2, 3}, {5, 3, 3}, {8, 2, 7}};
  for (const Case& c : cases)
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
      SCOPED_TRACE("terrain " + std::to_string(c.terrain) + ", seed " + std::to_string(seed));
      Load();
      MainRun().levelGenerator.terrainsPassed = c.terrain;
      kp::Random::Seed(seed);
      // The strip lies on the spawn sensor, 18.5 above the view's middle.
      kp::Object* group = engine_->Instantiate("World/GroundGroupWoods", {0, 29, 0}, {});
      ASSERT_NE(group, nullptr);
      ASSERT_EQ(group->ChildCount(), 8);
      for (int i = 0; i < 7; ++i) EXPECT_FALSE(group->Child(i)->ActiveSelf()) << i;
      Frames(3);
      int awake = 0;
      while (awake < 7 && group->Child(awake)->ActiveSelf()) ++awake;
      for (int i = awake; i < 7; ++i) EXPECT_FALSE(group->Child(i)->ActiveSelf()) << i;
      EXPECT_GE(awake, c.least);
      EXPECT_LE(awake, c.most);
      auto* strip = group->Child(7)->Get<GroundEnemiesActivation>();
      ASSERT_NE(strip, nullptr);
      EXPECT_EQ(strip->randomNumber, awake);
    }
}

TEST_F(GroundOnWoods, EachKindHasItsHealthAndExplosionSound) {
  struct Case {
    const char* kind;
    int maxStage;  // 0: a fresh profile
    int health;
    kp::Ptr<kp::AudioSource> SoundManager::*explosion;
  };
  // All weapons at 0 in stage 1: the family's tables give 70 or 90 and six times 50; below max
  // stage 2 the sub-kind's bonus is 150 off instead.
  const Case cases[] = {
      {"TankStatic", 0, 220, &SoundManager::tankExplode},
      {"Turret", 0, 220, &SoundManager::turretExplode},
      {"TankMobile", 0, 240, &SoundManager::tankExplode},
      {"TankStatic", 2, 410, &SoundManager::tankExplode},
      {"Turret", 2, 430, &SoundManager::turretExplode},
      {"TankMobile", 2, 440, &SoundManager::tankExplode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at max stage " + std::to_string(c.maxStage));
    Load(c.maxStage);
    Enemy* enemy = Make(c.kind, {3, 6, 0});
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->health, c.health);
    EXPECT_TRUE(enemy->OnTheGround());
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    kp::AudioSource* explosion = (sound->*c.explosion).Get();
    ASSERT_NE(explosion, nullptr);
    EXPECT_FALSE(explosion->IsPlaying());
    enemy->TakeDamage(enemy->health + 1);
    EXPECT_TRUE(explosion->IsPlaying());
  }
}

TEST_F(GroundOnWoods, AGunTurnsToThePlaneAndFiresFromThePool) {
  for (const char* kind : {"Turret", "TankStatic", "TankMobile"}) {
    SCOPED_TRACE(kind);
    Load();
    Enemy* enemy = Make(kind, {5, 6, 0});
    ASSERT_NE(enemy, nullptr);
    kp::Object* gun = enemy->object().Find("BulletPool");
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(enemy->enemyBulletPool);
    kp::Object* first = enemy->enemyBulletPool->Child(0);
    auto* bullet = first->Get<EnemyBullet>();
    int frames = kptest::FramesUntil(
        *engine_, [&] { return !bullet->available; }, 200);
    ASSERT_GT(frames, 0) << "seen, it fires within two seconds";
    EXPECT_NEAR(first->transform.Position().x, enemy->transform().Position().x, 1e-3);
    // The gun's downward axis points at the plane (turned 3 degrees a frame at most).
    kp::Vec3 toPlane = KobbinPlane::Instance()->transform().Position() - gun->transform.Position();
    toPlane.z = 0;
    kp::Vec3 down = gun->transform.Rotation() * kp::Vec3{0, -1, 0};
    EXPECT_NEAR(kp::Vec3::Dot(down, toPlane.Normalized()), 1.0f, 1e-3);
  }
}

TEST_F(GroundOnWoods, AKillPaysOnceAndLeavesACraterBeforeTheWreckGoes) {
  MainRun().levelGenerator.currentStage = 2;
  Enemy* enemy = Make("TankStatic", {-4, 4, 0});
  ASSERT_NE(enemy, nullptr);
  kp::Ptr<kp::Object> holder = enemy->object().Parent();
  Frames(1);
  enemy->TakeDamage(enemy->health + 1);
  enemy->TakeDamage(10);
  EXPECT_EQ(MainRun().kobbinPlane.score, 50);
  Frames(2);
  EXPECT_FALSE(holder->Find("EnemieGround")->ActiveSelf()) << "the wreck is hidden";
  EXPECT_TRUE(holder->Find("Explosion/Crater")->ActiveInHierarchy());
  Frames(60);
  EXPECT_TRUE(holder) << "the crater stays a while";
  EXPECT_EQ(MainRun().kobbinPlane.score, 50);
  Frames(100);
  EXPECT_FALSE(holder) << "the death clip removes the enemy";
}

}  // namespace

namespace {

// The killer below the view, riding with the rig: a nest it passes is put out only once every
// member has left the view; a nest still in view (its strip above the killer) keeps flying.
TEST_F(GroundOnWoods, ANestPassedBelowTheViewIsPutOutAndOneStillInViewIsNot) {
  kp::Object* rig = engine_->Find("CameraRig");
  kp::Object* camera = engine_->FindWithTag("MainCamera");
  ASSERT_NE(rig, nullptr);
  ASSERT_NE(camera, nullptr);
  const float half = camera->Get<kp::Camera>()->orthographicSize;
  kp::Vec3 start = rig->transform.Position();
  // The rig will climb 10 units: the first nest's strip (32 below the view's middle) is crossed
  // on the way, the second's (20 below) is not, and that nest is still in view at the end.
  kp::Object* passed =
      engine_->Instantiate("World/GroundGroupWoods", {0, start.y - 32 + 10.5f, 0}, {});
  kp::Object* inView =
      engine_->Instantiate("World/GroundGroupWoods", {0, start.y - 20 + 10.5f, 0}, {});
  ASSERT_NE(passed, nullptr);
  ASSERT_NE(inView, nullptr);
  // Every member awake, as after the spawn sensor, so the view test below sees them all.
  for (kp::Object* group : {passed, inView})
    for (int i = 0; i + 1 < group->ChildCount(); ++i) group->Child(i)->SetActive(true);
  Frames(2);
  ASSERT_TRUE(passed->ActiveSelf());
  auto highestTop = [](const kp::Object& group) {
    float top = -1e9f;
    for (int i = 0; i + 1 < group.ChildCount(); ++i)
      top = std::max(top, group.Child(i)->transform.Position().y + 1.5f);  // half a sprite
    return top;
  };
  bool putOut = false;
  for (int step = 1; step <= 100; ++step) {
    rig->transform.SetPosition({start.x, start.y + 0.1f * step, start.z});
    Frames(1);
    if (!putOut && !passed->ActiveSelf()) {
      putOut = true;
      float viewBottom = camera->transform.Position().y - half;
      EXPECT_LT(highestTop(*passed), viewBottom) << "put out at step " << step << " while in view";
    }
  }
  EXPECT_TRUE(putOut) << "the nest passed below the view is still active";
  EXPECT_TRUE(inView->ActiveSelf());
  float viewBottom = camera->transform.Position().y - half;
  EXPECT_GT(highestTop(*inView), viewBottom) << "the second nest was meant to be in view";
}

}  // namespace
