// The tutorial's generator and ground, built in code: at creation the generator only takes
// "TerrainPreset3" and its "SnapObject" (no chain, no nests, no boss); its pieces start with no
// defaults and never count as passed; every boss waits 7 units above the camera on the
// tutorial's layers; the stage change shows no advert; a stage clear keeps the checkpoint banner
// only on the checkpoint stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "profile/StageProgress.h"
#include "shell/AdsManager.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tutorial/Tut_LevelGenerator.h"
#include "tutorial/Tut_MoveBg.h"
#include "world/StageCycle.h"

namespace {

// Fixture for a scene built in code: a camera, a generator root and two terrain pieces under it,
// with no scene loaded. Both families' runs live outside the engine, so they are reset before and
// after each test, or one test's stage and counts would reach the next.
class TutorialStage : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    ResetRun(Family::Tutorial);
    engine_ = std::make_unique<kp::Engine>(kptest::ConfigFor(kp::DefaultContentDir()));
    engine_->AddModule(kp::CreateRenderModule(engine_->Config(), nullptr));
    kp::Object* cam = engine_->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.SetPosition({0, 10, -10});
    camera_ = cam->Add<kp::Camera>();
    // Half the view's height: with the camera at y 10 the view spans y -6 to 26, and the first
    // piece spans -20 to 8.
    camera_->orthographicSize = 16;

    kp::Object* root = engine_->CreateObject("Generator");
    // A free piece that follows the first one: the game's generator would chain it.
    spare_ = Piece(root, "TerrainPreset1", {-40, 0, 0});
    spare_->Get<Tut_MoveBg>()->isAvailable = true;
    first_ = Piece(root, "TerrainPreset3", {0, -20, 0});
    // The spare piece is of this very type and marked available, so terrain type gives no reason
    // to pass it over; if it stays put, that is the generator's rule.
    first_->Get<Tut_MoveBg>()->availableTerrainTypes = {MoveBg::kPlain};
    kp::Object* nests = engine_->CreateObject("Nests", first_);
    nests->SetActive(false);
    engine_->CreateObject("Nest", nests);
    // Added last, so both pieces, their snap points and the sleeping nests already stand under the
    // root when the generator looks for them.
    generator_ = root->Add<Tut_LevelGenerator>();
  }
  void TearDown() override {
    // The objects go before the runs are reset, so no component still alive can write to a run
    // that has just been cleared. The raw pointers below belong to this engine and are dead from
    // here on.
    engine_.reset();
    ResetRun(Family::Main);
    ResetRun(Family::Tutorial);
  }
  kp::Object* Piece(kp::Object* root, const std::string& name, kp::Vec3 at) {
    kp::Object* piece = engine_->CreateObject(name, root);
    piece->transform.SetPosition(at);
    engine_->CreateObject("SnapObject", piece)->transform.localPosition = {0, 28, 0};
    engine_->CreateObject("EndPos", piece)->transform.localPosition = {0, 28, 0};
    piece->Add<Tut_MoveBg>()->TerrainType = MoveBg::kPlain;
    return piece;
  }
  // Counts objects whose name starts with the prefix: rfind from position 0 can match only there.
  // Sleeping objects count too, which is why "Nest" finds both "Nests" and its child "Nest".
  int Named(const std::string& prefix) const {
    int n = 0;
    engine_->ForEachObject([&](kp::Object& o) { n += o.name.rfind(prefix, 0) == 0; });
    return n;
  }

  std::unique_ptr<kp::Engine> engine_;
  kp::Camera* camera_ = nullptr;
  kp::Object *first_ = nullptr, *spare_ = nullptr;
  Tut_LevelGenerator* generator_ = nullptr;
};

TEST_F(TutorialStage, TheGeneratorTakesOnlyItsFirstPieceAndLaysNoStageNorBoss) {
  // A component on no object, so what is read is its bare defaults, untouched by the fixture's
  // settings.
  Tut_MoveBg fresh;
  EXPECT_FALSE(fresh.isAvailable);
  EXPECT_EQ(fresh.minimumStage, 0);

  engine_->Frame();
  EXPECT_EQ(generator_->activeTerrain.Get(), first_);
  EXPECT_EQ(generator_->snapObject.Get(), first_->ChildNamed("SnapObject"));
  EXPECT_EQ(generator_->activeTerrainProperties.Get(), first_->Get<Tut_MoveBg>());
  EXPECT_EQ(spare_->transform.Position().x, -40) << "nothing is chained";
  EXPECT_TRUE(spare_->Get<Tut_MoveBg>()->isAvailable);
  EXPECT_EQ(Named("Nest"), 2) << "the first piece's nests stay asleep, uncopied";
  EXPECT_EQ(generator_->currentBoss.Get(), nullptr);
  EXPECT_EQ(Named("Boss"), 0);

  // The view climbs far past both pieces: neither counts as passed.
  camera_->GetObject()->transform.SetPosition({0, 500, -10});
  // The bottom of the view is now at 500 - 16 = 484, while the pieces end at 8 and 28, so a rule
  // that counts pieces left below would have acted within these frames.
  kptest::RunFrames(*engine_, 5);
  EXPECT_EQ(TutorialRun().levelGenerator.terrainsPassed, 0);
  EXPECT_FALSE(first_->Get<Tut_MoveBg>()->isAvailable);
  EXPECT_EQ(MainRun().levelGenerator.terrainsPassed, 0);
}

TEST_F(TutorialStage, EveryBossWaitsSevenAboveTheCameraOnTheTutorialsLayers) {
  engine_->Frame();
  kp::Object* boss = engine_->CreateObject("Boss");
  // The generator makes no boss in this scene, so the test hands it one to place.
  generator_->currentBoss = boss;
  struct Case {
    int stage;
    float z;
    int gameOffset;  // the game's, beside it
    float gameZ;
  };
  // The z differs from the game's at stages 1 and 4 (-22 against -19.5), the offset only at stage
  // 3 (7 against 3). With the camera at y 10, stage 3 thus puts the boss at 17, where the game's
  // offset would give 13.
  const Case cases[] = {
      {1, -22, 7, -19.5f}, {2, -21, 7, -21}, {3, -30, 3, -30}, {4, -22, 7, -19.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    TutorialRun().levelGenerator.currentStage = c.stage;
    generator_->PositionBoss();
    EXPECT_EQ(generator_->currentBossCameraOffsetY, 7);
    kp::Vec3 at = boss->transform.Position();
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 10 + 7);
    EXPECT_EQ(at.z, c.z);
    world::StageBoss game = world::BossPlacement(c.stage);
    EXPECT_EQ(game.cameraOffsetY, c.gameOffset);
    EXPECT_EQ(game.z, c.gameZ);
  }
}

TEST_F(TutorialStage, AStageClearKeepsTheCheckpointOnlyOnCheckpointStagesNotBelowTheMaxStage) {
  engine_->Frame();
  kp::Object* checkpoint = engine_->CreateObject("CheckpointHolder");
  struct Case {
    int stage, maxStage;
    bool shown;
  };
  // Stage 3 with max stage 3 shows that an equal max stage still keeps the banner, and 6 with 9
  // that a higher one hides it. Stage 18 is hidden although it is a multiple of 3 and above its
  // max stage, so being a multiple of 3 is not enough.
  const Case cases[] = {{3, 1, true},  {3, 3, true},   {15, 12, true}, {4, 1, false},
                        {6, 9, false}, {18, 1, false}, {2, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + ", max stage " + std::to_string(c.maxStage));
    // A new store for each case: the 15 written by the third case must not be there for the
    // fourth, which expects 4.
    kp::Store::UseMemory();
    profile::WriteMaxStage(c.maxStage);
    // Switched on again each time, since an earlier case may have left it off and a clear is only
    // expected to keep it, not to show it.
    checkpoint->SetActive(true);
    TutorialRun().levelGenerator.currentStage = c.stage;
    generator_->StageClear();
    EXPECT_EQ(checkpoint->ActiveSelf(), c.shown);
    EXPECT_EQ(profile::TrustedMaxStage(), std::max(c.stage, c.maxStage)) << "written as the game's";
    EXPECT_TRUE(TutorialRun().levelGenerator.stageCleared);
    EXPECT_FALSE(MainRun().levelGenerator.stageCleared);
  }
}

TEST_F(TutorialStage, TheStageChangeShowsNoAdvert) {
  engine_->Frame();
  // The count is static and may already have been raised by other tests, so only its change
  // matters.
  int asked = AdsManager::InterstitialsAsked();
  generator_->DestroyTerrains();
  // Past the moment the game asks for its advert (2 s in), before the next scene loads (4 s).
  double start = kp::Time::time();
  while (kp::Time::time() - start < 3) engine_->Frame();
  EXPECT_EQ(AdsManager::InterstitialsAsked(), asked);
}

}  // namespace
