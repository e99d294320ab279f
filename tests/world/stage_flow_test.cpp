// The end of a stage: the boss the stage meets, its banner, its approach and its fall, what a
// stage clear pays and saves, and the next stage scene of the rotation with the run carried
// over the load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bosses/BossStandIn.h"
#include "plane/EnemyHit.h"
#include "plane/GameManager.h"
#include "plane/Interface.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/LookupLog.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Text.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "profile/ProfileKeys.h"
#include "profile/RecordCodec.h"
#include "profile/StageProgress.h"
#include "shell/RunState.h"
#include "tests/bosses/StandInBoss.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/profile/GameBinary.h"
#include "world/EnemyBullet.h"
#include "world/LevelGenerator.h"
#include "world/StageCycle.h"

namespace {

// An engine on `content` in `scene`, the run and the store as a new process has them.
class StageEnd : public ::testing::Test {
 protected:
  void TearDown() override {
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
  }
  // With fresh false the store and the run outlive the old engine, so a stage number set in
  // MainRun before the call is the one the new scene starts with. With fresh true both are wiped,
  // and values must be set after the call.
  void Open(const std::string& content, const std::string& scene, bool fresh = true) {
    engine_.reset();
    if (fresh) {
      kp::Store::UseMemory();
      ResetRun(Family::Main);
    }
    kp::EngineConfig config = kptest::ConfigFor(content);
    config.headless = true;
    engine_ = std::make_unique<kp::Engine>(config);
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
    engine_->AddModule(kp::CreateRenderModule(engine_->Config(), nullptr));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow(scene, &error)) << error;
    // One frame runs before the caller looks at anything, so the checks see the scene after its
    // first update and not just after loading.
    engine_->Frame();
  }
  void Frames(int n) { kptest::RunFrames(*engine_, n); }
  LevelGenerator* Generator() { return engine_->FindComponent<LevelGenerator>(true); }
  // The index is -1 while no scene is active, which differs from the build indices 1 to 7 the
  // tests compare it with.
  int LoadedIndex() { return engine_->ActiveScene() ? engine_->ActiveScene()->BuildIndex() : -1; }

  std::unique_ptr<kp::Engine> engine_;
};

std::string SmallStage() { return kptest::DataDir("stageflow"); }

TEST_F(StageEnd, EveryBossTemplateOfTheGameLoads) {
  Open(kp::DefaultContentDir(), "Woods");
  // Three kinds at three levels expand to nine paths. The ASSERT names the path and stops at the
  // first that fails.
  for (const std::string& path : kp::ExpandFamily("Boss/Boss{Plane,Ship,Tank}HOLDER{1..3}")) {
    std::string error;
    kp::Object* boss = engine_->Instantiate(path, {0, -50, -30}, {}, nullptr, &error);
    ASSERT_NE(boss, nullptr) << path << ": " << error;
  }
}

// --- the rotation ---------------------------------------------------------------------------

TEST(StageRotation, TheFirstRoundVisitsTwoToSevenThenEachRoundAllButTheSceneJustPlayed) {
  for (uint64_t seed : {1u, 2u, 3u, 7u, 11u}) {
    kp::RandomSource random(seed);
    // The draw is handed in as a function, so a fixed seed fixes the whole order and a failure can
    // be repeated from the seed in its message.
    auto draw = [&](int n) { return random.Range(0, n); };
    LevelGeneratorState run;
    // The run begins in scene 1, which leaves scenes 2 to 7 for the first round, one for each of
    // the six draws.
    int loaded = 1;
    std::vector<int> firstRound;
    for (int i = 0; i < 6; ++i) {
      loaded = world::TakeNextStageScene(run, loaded, draw);
      firstRound.push_back(loaded);
    }
    // The order is random, so the round is sorted first. Equality with 2 to 7 then proves both
    // that none is missing and that none came twice.
    std::sort(firstRound.begin(), firstRound.end());
    EXPECT_EQ(firstRound, (std::vector<int>{2, 3, 4, 5, 6, 7})) << "seed " << seed;
    EXPECT_EQ(run.minimalLevel, 2);
    // From the second round on scene 1 is in the draw too, but the scene just played is left out,
    // so a round still has six. After a round that ended on 4, the next holds 1, 2, 3, 5, 6 and 7
    // in some order.
    for (int round = 0; round < 4; ++round) {
      int before = loaded;
      std::set<int> seen;
      for (int i = 0; i < 6; ++i) {
        loaded = world::TakeNextStageScene(run, loaded, draw);
        if (i == 0) {
          EXPECT_NE(loaded, before) << "a new round began with the scene just played";
        }
        // The insert reports false for a scene already in the set, so a repeat fails at the draw
        // that made it.
        EXPECT_TRUE(seen.insert(loaded).second) << loaded << " twice in one round";
        EXPECT_GE(loaded, 1);
        EXPECT_LE(loaded, 7);
      }
      EXPECT_EQ(seen.count(before), 0u);
      EXPECT_EQ(run.minimalLevel, 1);
      // Six draws use the list up. An empty list at the end of a round means the next draw begins
      // a new round, where the last scene is left out again.
      EXPECT_TRUE(run.levels->empty());
    }
  }
}

TEST(StageRotation, EachStageMeetsItsKindOfBossAtTheLevelThatKindHasReached) {
  struct Case {
    int stage;
    const char* path;
    int offset;
    float z;
  };
  // Stages in a row, as a run meets them: each kind's level grows by one up to 3.
  const Case cases[] = {
      {1, "Boss/BossPlaneHOLDER1", 7, -19.5f},  {2, "Boss/BossShipHOLDER1", 7, -21},
      {3, "Boss/BossTankHOLDER1", 3, -30},      {4, "Boss/BossPlaneHOLDER2", 7, -19.5f},
      {5, "Boss/BossShipHOLDER2", 7, -21},      {6, "Boss/BossTankHOLDER2", 3, -30},
      {7, "Boss/BossPlaneHOLDER3", 7, -19.5f},  {8, "Boss/BossShipHOLDER3", 7, -21},
      {9, "Boss/BossTankHOLDER3", 3, -30},      {10, "Boss/BossPlaneHOLDER3", 7, -19.5f},
      {13, "Boss/BossPlaneHOLDER3", 7, -19.5f},
  };
  // One state serves all the cases, so their order matters: BossOfStage raises the level of the
  // kind it returns. The planes at stages 1, 4 and 7 get levels 1, 2 and 3, and those at 10 and 13
  // stay at 3. Sorting or dropping rows would change the expected paths.
  LevelGeneratorState run;
  for (const Case& c : cases) {
    run.currentStage = c.stage;
    world::StageBoss boss = world::BossOfStage(run, true);
    EXPECT_EQ(boss.templatePath, c.path) << "stage " << c.stage;
    EXPECT_EQ(boss.cameraOffsetY, c.offset) << "stage " << c.stage;
    EXPECT_EQ(boss.z, c.z) << "stage " << c.stage;
  }
  EXPECT_EQ(run.currentBossPlaneLevel, 3);
  EXPECT_EQ(run.currentBossTankLevel, 3);
}

// --- the small stage: seven scenes, only the level-1 plane boss ------------------------------

TEST_F(StageEnd, TheStageBossIsMadeHiddenBelowTheViewAndAMissingOneIsLoggedOnce) {
  // The capture starts before the scene opens, because the line about a missing boss can be
  // written during the load itself.
  kptest::LogCapture log;
  Open(SmallStage(), "Stage1");
  LevelGenerator* g = Generator();
  ASSERT_NE(g, nullptr);
  kp::Object* boss = g->currentBoss.Get();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->name, std::string("BossPlane") + std::string(kp::kCopySuffix));
  EXPECT_FALSE(boss->ActiveSelf());
  EXPECT_EQ(boss->transform.Position().y, -50);
  // This is the depth the boss waits at. The plane's own -19.5 from the rotation table applies
  // once it has taken its place, as the banner test on Woods checks.
  EXPECT_EQ(boss->transform.Position().z, -30);
  // The level goes up when the boss is made, not when it is beaten, so it already reads 2 while
  // the level 1 boss is still waiting.
  EXPECT_EQ(MainRun().levelGenerator.currentBossPlaneLevel, 2);
  EXPECT_EQ(g->currentBossAvailableTerrainType, -1);  // answered by the boss

  // Stage 2's ship does not exist here: the stage plays on without a boss.
  log.lines.clear();
  // The stage is set before the load and the run is kept, because the generator picks its boss
  // while the scene starts.
  MainRun().levelGenerator.currentStage = 2;
  Open(SmallStage(), "Stage2", false);
  g = Generator();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->currentBoss.Get(), nullptr);
  // Each step of the boss's entrance is called with no boss there. None may fail, and none may add
  // a second line about the missing template.
  g->SummonBoss();
  g->CallBoss();
  g->PositionBoss();
  Frames(5);
  int lines = 0;
  for (const std::string& l : log.lines)
    lines += l.find("Boss/BossShipHOLDER1") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // The ship's level rises although its template could not be copied, so the count follows the
  // stages met and not the bosses made.
  EXPECT_EQ(MainRun().levelGenerator.currentBossShipLevel, 2);
}

TEST_F(StageEnd, AStageClearPaysRaisesTheMaxStageOnceAndNamesTheStage) {
  struct Case {
    int stage;
    int maxBefore;    // 0: none; -1: tampered
    int maxAfter;     // trusted afterwards
    bool checkpoint;  // the new-checkpoint badge stays
  };
  // Stage 1 raises the maximum from none to 1 yet shows no badge, while stage 5 shows one.
  // Clearing 5 again at maximum 5, or 3 at maximum 9, changes nothing and shows none. In the
  // tampered row the result is 2, so neither the written 7 nor the edited 8 counts.
  const Case cases[] = {
      {1, 0, 1, false}, {5, 0, 5, true}, {5, 5, 5, false}, {3, 9, 9, false}, {2, -1, 2, true},
  };
  for (const Case& c : cases) {
    Open(SmallStage(), "Stage1");
    if (c.maxBefore > 0) profile::WriteMaxStage(c.maxBefore);
    if (c.maxBefore < 0) {
      // WriteMaxStage stores the value together with its shadows. Setting the plain key to 8
      // afterwards leaves the shadows at 7, and the disagreement is what makes the value
      // untrusted.
      profile::WriteMaxStage(7);
      kp::Store::SetInt("MaxStage", 8);  // edited without its shadows
    }
    MainRun().levelGenerator.currentStage = c.stage;
    MainRun().kobbinPlane.score = 40;
    MainRun().kobbinPlane.stars = 12;
    Generator()->StageClear();
    std::string shown = "stage " + std::to_string(c.stage);
    EXPECT_TRUE(MainRun().levelGenerator.stageCleared) << shown;
    // The pay is 200 times the stage on top of the score so far, so stage 5 ends at 40 + 1000 =
    // 1040. It is paid even where the maximum does not rise.
    EXPECT_EQ(MainRun().kobbinPlane.score, 40 + 200 * c.stage) << shown;
    EXPECT_EQ(profile::TrustedMaxStage(), c.maxAfter) << shown;
    kp::Object* badge = engine_->FindPath("StageClearHolder/AnimationHolder/CheckpointHolder");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->ActiveSelf(), c.checkpoint) << shown;
    auto* text = engine_->Find("StageText")->Get<kp::Text>();
    EXPECT_EQ(text->text, "STAGE " + std::to_string(c.stage));
    // The purse went to the store with the stars of the run.
    profile::Purse purse{};
    // The purse is decoded from the store's own string into a new profile, so the checks see what
    // was saved and not what the run still remembers.
    std::string why;
    ASSERT_TRUE(profile::DecodePurse(kp::Store::GetString(profile::kPurseKey), &purse, &why))
        << why;
    profile::PlaneProfile reread;
    profile::SetPlanePurse(reread, purse);
    EXPECT_EQ(reread.stars, 12) << shown;
    EXPECT_EQ(reread.highScore, MainRun().kobbinPlane.highScore) << shown;
  }
}

TEST_F(StageEnd, TheNextStageLoadsByTheRotationWithTheRunCarriedOver) {
  kptest::LogCapture log;  // the stages after the first have no boss here
  Open(SmallStage(), "Stage1");
  // The score and the stars have to survive each load, while the passed terrains and the bridge
  // flag belong to one stage and have to be cleared by it. Both kinds start from values that are
  // not zero, so a lost or a kept value shows.
  MainRun().kobbinPlane.score = 1234;
  MainRun().kobbinPlane.stars = 56;
  MainRun().levelGenerator.terrainsPassed = 9;
  MainRun().moveBg.hasBridge = true;
  std::vector<int> visited;
  // Thirteen changes cover the first round of six, the second round of six and the first step into
  // a third.
  for (int change = 0; change < 13; ++change) {
    int before = LoadedIndex();
    int stage = MainRun().levelGenerator.currentStage;
    Generator()->StageClear();
    Generator()->DestroyTerrains();
    Generator()->DestroyTerrains();  // a second start while the first runs: no stage skipped
    // Two seconds to the curtain, two more to the load.
    int frames = kptest::FramesUntil(
        *engine_, [&] { return LoadedIndex() != before; }, 300);
    // The wait is 240 frames at 60 a second, so 236 to 244 pass. The lower bound catches a load
    // that skips the curtain, the upper one a second start that restarts the wait.
    ASSERT_GT(frames, 4 * 60 - 5) << "change " << change;
    ASSERT_LT(frames, 4 * 60 + 5) << "change " << change;
    visited.push_back(LoadedIndex());
    const LevelGeneratorState& run = MainRun().levelGenerator;
    EXPECT_EQ(run.currentStage, stage + 1);
    EXPECT_EQ(run.terrainsPassed, 0);
    EXPECT_FALSE(run.stageCleared);
    EXPECT_FALSE(MainRun().moveBg.hasBridge);
    EXPECT_EQ(MainRun().kobbinPlane.stars, 56);
    EXPECT_NE(LoadedIndex(), before);
  }
  std::vector<int> first(visited.begin(), visited.begin() + 6);
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (std::vector<int>{2, 3, 4, 5, 6, 7}));
  // Entries 6 to 11 are the second round. A set of size six proves they all differ, and
  // visited[5], the last scene of the first round, must not be among them.
  std::set<int> second(visited.begin() + 6, visited.begin() + 12);
  EXPECT_EQ(second.size(), 6u);
  EXPECT_EQ(second.count(visited[5]), 0u);
  // Every stage paid 200 times its number: stages 1 to 13.
  EXPECT_EQ(MainRun().kobbinPlane.score, 1234 + 200 * (13 * 14 / 2));
}

// --- the game's Woods with a generator --------------------------------------------------------

class BossOnWoods : public StageEnd {
 protected:
  void SetUp() override { Lay(true); }
  // Woods with a generator: the boss of the run's stage is made (a stand-in takes its place).
  void Lay(bool fresh, const std::string& standIn = "Boss/BossStandInPlane") {
    Open(kp::DefaultContentDir(), "Woods", fresh);
    generator_ = engine_->FindComponent<LevelGenerator>();
    ASSERT_NE(generator_, nullptr) << "Woods lays its stage with its own generator";
    // No waves and no ground nests: the boss alone is paid for.
    if (kp::Object* sensor = engine_->FindWithTag("Spawn")) engine_->Destroy(sensor);
    // A frame passes after the spawn sensor is removed, before the rig is looked up and the boss
    // is exchanged.
    engine_->Frame();
    rig_ = engine_->FindComponent<GameManager>();
    ASSERT_NE(rig_, nullptr);
    boss_ = kptest::UseStandInBoss(*engine_, *generator_, standIn);
    ASSERT_NE(boss_, nullptr);
    standIn_ = boss_->Get<BossStandIn>();
    ASSERT_NE(standIn_, nullptr);
  }
  // The banner calls the boss in; it slows the rig and takes its place.
  void BringIn() {
    // The rig gets a known speed, as it would have in flight, so that the boss has something to
    // slow down.
    rig_->speed = 4;
    generator_->SummonBoss();
    // The boss sets bossCanMove when it has taken its place. Tests that fire or deal damage wait
    // for it here, for at most 600 frames.
    int frames = kptest::FramesUntil(
        *engine_, [&] { return standIn_->bossCanMove; }, 60 * 10);
    ASSERT_GT(frames, 0) << "the boss never took its place";
  }

  LevelGenerator* generator_ = nullptr;
  GameManager* rig_ = nullptr;
  kp::Object* boss_ = nullptr;
  BossStandIn* standIn_ = nullptr;
};

TEST_F(BossOnWoods, TheBannerCallsTheBossInWhichSlowsTheRigAndHoldsItsPlaceAboveTheCamera) {
  kp::Object* banner = engine_->Find("BossTime");
  ASSERT_NE(banner, nullptr);
  rig_->speed = 4;
  generator_->SummonBoss();
  EXPECT_TRUE(banner->Get<kp::Renderer>()->Enabled());
  EXPECT_TRUE(banner->Child(0)->Get<kp::Animation>()->IsPlaying("BossTime"));
  // One second in, the banner is still running. The boss must stay inactive until the banner
  // itself calls it.
  Frames(60);
  EXPECT_FALSE(boss_->ActiveSelf()) << "called in before the banner has had its time";
  float last = rig_->speed;
  int frames = kptest::FramesUntil(
      *engine_,
      [&] {
        // The condition runs once a frame, so each change of speed on the way down is checked and
        // not just the final value. At most 0.2 a frame is allowed, so a drop of 2 units needs ten
        // frames or more; the 1e-5 absorbs float rounding.
        EXPECT_LE(std::abs(rig_->speed - last), 0.2f + 1e-5f) << "the rig changed speed in a jump";
        last = rig_->speed;
        return standIn_->bossCanMove;
      },
      60 * 10);
  ASSERT_GT(frames, 0);
  EXPECT_TRUE(boss_->ActiveSelf());
  EXPECT_EQ(rig_->speed, standIn_->bgMovingSpeed);
  EXPECT_FALSE(banner->Get<kp::Renderer>()->Enabled()) << "the banner was not put away";
  Frames(90);
  float cameraY = kp::Camera::Main()->transform().Position().y;
  // The 7 is the camera offset of a plane boss in the rotation table. The rig has moved on for
  // another 90 frames, so this also proves that the boss follows the camera.
  EXPECT_NEAR(boss_->transform.Position().y, cameraY + 7, 1e-3);
  EXPECT_EQ(boss_->transform.Position().z, -19.5f);
}

TEST_F(BossOnWoods, TheBossFiresFromTheSharedPoolAndTakesThePlayersShotsByTheirTags) {
  BringIn();
  int before = standIn_->health;
  ASSERT_GT(before, 0);
  EXPECT_EQ(before, standIn_->healthStart);
  Frames(120);
  int flying = 0;
  kp::Object* pool = engine_->FindPath("EnemyBulletPool");
  // A bullet that is in flight has available set to false, so counting those shows the boss drew
  // from the stage's shared pool.
  for (int i = 0; i < pool->ChildCount(); ++i)
    if (auto* b = pool->Child(i)->Get<EnemyBullet>(); b && !b->available) ++flying;
  EXPECT_GT(flying, 0) << "the boss never fired";

  kp::Object* body = boss_->Find("AnimationHolder/Body");
  ASSERT_NE(body, nullptr);
  auto* hull = body->Get<BossHitBox>();
  ASSERT_NE(hull, nullptr);
  // The laser's ray hurts what it finds by its own damage.
  int health = standIn_->health;
  DamageEnemy(*body, 7);
  EXPECT_EQ(standIn_->health, health - 7);
  struct Case {
    const char* tag;
    int profile::CombatValues::*damage;  // null: nothing taken
    bool bulletGoes;
  };
  // A gun's bullet does its damage and is used up, while a bomb does its damage and stays active.
  // A shield and an enemy's own bullet do neither, which a null damage stands for.
  const Case cases[] = {
      {"PlayerBullet", &profile::CombatValues::mainGunDamage, true},
      {"WingBullet", &profile::CombatValues::wingGunDamage, true},
      {"Bomb", &profile::CombatValues::bombDamage, false},
      {"Shield", nullptr, false},
      {"EnemyBullet", nullptr, false},
  };
  for (const Case& c : cases) {
    kp::Object* shot = engine_->CreateObject(std::string("Shot") + c.tag);
    shot->tag = c.tag;
    auto* shape = shot->Add<kp::CircleCollider2D>();
    int health = standIn_->health;
    // The handler is called directly, so the result depends on the tag alone and not on where
    // physics would place the two shapes.
    hull->OnTriggerEnter2D(*shape);  // the hull's shape moves with the art
    // The damage is read from the run through the member pointer, so the test follows the combat
    // values in force and holds no numbers of its own.
    int taken = c.damage ? MainRun().kobbinPlane.*(c.damage) : 0;
    EXPECT_EQ(standIn_->health, health - taken) << c.tag;
    EXPECT_EQ(shot->ActiveSelf(), !c.bulletGoes) << c.tag;
  }
}

TEST_F(BossOnWoods, ShotDownTheBossExplodesClearsTheStageAndTheNextSceneFollows) {
  MainRun().levelGenerator.currentStage = 4;  // a stage the player reaches for the first time
  MainRun().kobbinPlane.stars = 30;
  BringIn();
  int score = MainRun().kobbinPlane.score;
  standIn_->TakeDamage(standIn_->health + 1);
  EXPECT_TRUE(standIn_->Dead());
  EXPECT_TRUE(boss_->Child(0)->Get<kp::Animation>()->IsPlaying("DeathAnimation"));
  // Nine seconds of burning are passed over in one go, just short of the 9.5 at which the clear is
  // due.
  Frames(60 * 9);
  EXPECT_FALSE(MainRun().levelGenerator.stageCleared) << "cleared before the wreck had burnt";
  // What the clear itself pays (the ground of Woods may give kills of its own meanwhile).
  score = MainRun().kobbinPlane.score;
  // The score is read again in each frame before the clear, so it ends as the value just before
  // the pay. The 40 frames allowed reach 580 after the fall, ten past the 570 that 9.5 seconds
  // make.
  int cleared = kptest::FramesUntil(
      *engine_,
      [&] {
        if (!MainRun().levelGenerator.stageCleared) score = MainRun().kobbinPlane.score;
        return MainRun().levelGenerator.stageCleared;
      },
      40);  // 9.5 s after the fall
  EXPECT_GT(cleared, 0);
  EXPECT_TRUE(MainRun().levelGenerator.stageCleared);
  // Stage 4 pays 4 times 200. The kill itself must not be mixed in, which is why the score was
  // taken so late.
  EXPECT_EQ(MainRun().kobbinPlane.score, score + 800);
  // The rig is put back at the foot of the stage and stands, out of boss time.
  EXPECT_FALSE(rig_->bossTime);
  EXPECT_EQ(rig_->speed, 0);
  EXPECT_EQ(rig_->transform().Position(), (kp::Vec3{0, 0, 0}));
  // Half a second more shows that the rig really stands: a leftover speed would have carried it
  // off the origin.
  Frames(30);
  EXPECT_EQ(rig_->transform().Position(), (kp::Vec3{0, 0, 0}));
  EXPECT_EQ(profile::TrustedMaxStage(), 4);
  kp::Object* banner = engine_->Find("StageClearHolder")->Find("AnimationHolder");
  EXPECT_TRUE(banner->Get<kp::Animation>()->IsPlaying("StageClear"));
  EXPECT_EQ(engine_->Find("StageText")->Get<kp::Text>()->text, "STAGE 4");
  EXPECT_NE(engine_->Find("CheckpointHolder"), nullptr)
      << "a first clear of stage 4 shows its checkpoint";
  // Woods has build index 1, so any other index means that the next stage has loaded.
  int frames = kptest::FramesUntil(
      *engine_, [&] { return LoadedIndex() != 1; }, 60 * 8);
  ASSERT_GT(frames, 0) << "no next stage";
  EXPECT_GE(LoadedIndex(), 2);
  EXPECT_LE(LoadedIndex(), 7);
  EXPECT_EQ(MainRun().levelGenerator.currentStage, 5);
  // The score and the stars are compared after the load, so they prove that the run was carried
  // over and the clear was paid once.
  EXPECT_EQ(MainRun().kobbinPlane.score, score + 800);
  EXPECT_EQ(MainRun().kobbinPlane.stars, 30);
}

TEST_F(BossOnWoods, AnAnnouncementInSlowTimeBringsFullSpeedBackAndKeepsSlowTimeAwayForTheBoss) {
  PlaneManager* plane = engine_->FindComponent<PlaneManager>();
  Interface* face = engine_->FindComponent<Interface>();
  ASSERT_NE(plane, nullptr);
  ASSERT_NE(face, nullptr);
  // Starting from 0.1, the announcement has to restore full speed and set both flags that go with
  // leaving slow time. Starting from 1.0 there is nothing to leave, so both flags stay false.
  for (float scale : {0.1f, 1.0f}) {
    kp::Time::setTimeScale(scale);
    // The scene is shared by both turns, so what the first announcement set is put back before the
    // second. Otherwise the second turn would pass or fail on old values.
    MainRun().planeManager.pressedAndHold = false;
    face->normalTime = false;
    plane->dontSlowTime = 0;
    plane->bossTimePart = false;
    generator_->SummonBoss();
    Frames(10);
    EXPECT_EQ(kp::Time::timeScale(), 1.0f) << "from " << scale;
    EXPECT_EQ(MainRun().planeManager.pressedAndHold, scale < 1) << "from " << scale;
    EXPECT_EQ(face->normalTime, scale < 1) << "from " << scale;
    // Slow time is blocked for the boss in both turns, whether or not it was running when the
    // banner came.
    EXPECT_EQ(plane->dontSlowTime, 1) << "from " << scale;
    EXPECT_TRUE(plane->bossTimePart) << "from " << scale;
  }
}

TEST_F(BossOnWoods, AShipOrATankIsLeftBehindAsItBurnsWhileTheRigEasesOnThePlaneStays) {
  struct Case {
    int stage;
    bool leftBehind;
    float clearsAfter;    // seconds from the fall to the stage clear
    const char* standIn;  // the stand-in of the stage's kind of boss
  };
  const Case cases[] = {{1, false, 9.5f, "Boss/BossStandInPlane"},
                        {2, true, 11.5f, "Boss/BossStandInShip"},
                        {3, true, 11.5f, "Boss/BossStandInTank"}};
  for (const Case& c : cases) {
    MainRun().levelGenerator.currentStage = c.stage;
    // The run is kept so that the new scene reads the stage set just above and makes its kind of
    // boss. A fresh run would fall back to the starting stage.
    Lay(false, c.standIn);
    BringIn();
    std::string shown = "stage " + std::to_string(c.stage);
    float z = boss_->transform.Position().z;
    standIn_->TakeDamage(standIn_->health + 1);
    // A plane may go on moving as it burns. A ship or a tank loses bossCanMove at once, which is
    // how the rig comes to leave it behind.
    EXPECT_EQ(standIn_->bossCanMove, !c.leftBehind) << shown;
    // The step of 5 in depth happens within TakeDamage itself, so no frame is run between the hit
    // and this check.
    EXPECT_EQ(boss_->transform.Position().z, z + (c.leftBehind ? 5 : 0)) << shown;
    Frames(120);
    if (c.leftBehind) {
      EXPECT_EQ(rig_->speed, 4.5f) << shown;
    }
    int frames = kptest::FramesUntil(
        *engine_, [&] { return MainRun().levelGenerator.stageCleared; }, 60 * 13);
    // The 120 frames already run count towards the time from the fall. For the plane 9.5 seconds
    // are 570 frames, so about 449 are left to wait; for the others 11.5 seconds are 690, which
    // leaves about 569. Three frames either way are allowed.
    EXPECT_NEAR(frames + 120 + 1, c.clearsAfter * 60, 3) << shown;
  }
}

// The raised max stage is on disk: the binary's profile command prints it.
TEST_F(StageEnd, ProfileShowPrintsTheMaxStageAStageClearRaised) {
  kptest::TempDir dir;
  std::string path = dir.File("profile.db");
  std::string error;
  Open(SmallStage(), "Stage1");
  // The file is opened after the scene, because Open switches the store to memory and would
  // replace a file opened earlier.
  ASSERT_TRUE(kp::Store::Open(path, &error)) << error;
  MainRun().levelGenerator.currentStage = 6;
  Generator()->StageClear();
  // The store is closed before the binary starts, so that the second process reads a finished
  // file.
  kp::Store::Close();
  kptest::GameRun shown = kptest::RunGame("profile show --profile '" + path + "'");
  EXPECT_EQ(shown.code, 0) << shown.out;
  EXPECT_NE(shown.out.find("trusted max stage: 6"), std::string::npos) << shown.out;
}

// Through the game binary: stages that clear themselves half a second after they load (as a
// beaten boss has them do), a stage change each 4.6 s; the max stage reached is on disk.
TEST(StageEndBinary, AHeadlessRunThroughThreeStagesLeavesMaxStageThreeForProfileShow) {
  kptest::TempDir dir;
  std::string path = dir.File("profile.db");
  // At 60 frames a second the first clear comes at about frame 30 and each later one 276 frames
  // on, at 306 and 582. The fourth would be due at 858, so 700 frames stop the run with exactly
  // three clears.
  kptest::GameRun run =
      kptest::RunGame("--headless --content '" + kptest::DataDir("stageflow-run") +
                      "' --scene 1 --frames 700 --profile '" + path + "'");
  ASSERT_EQ(run.code, 0) << run.out;
  // No boss templates there: each stage says so once, and the run goes on.
  EXPECT_NE(run.out.find("Stage1: cannot copy template \"Boss/BossPlaneHOLDER1\""),
            std::string::npos)
      << run.out;
  kptest::GameRun shown = kptest::RunGame("profile show --profile '" + path + "'");
  EXPECT_EQ(shown.code, 0) << shown.out;
  // The line has to show the plain value and the agreement of its shadows, since a maximum stored
  // without them would not be trusted.
  EXPECT_NE(shown.out.find("trusted max stage: 3 (\"MaxStage\" 3, shadows agree)"),
            std::string::npos)
      << shown.out;
}

}  // namespace
