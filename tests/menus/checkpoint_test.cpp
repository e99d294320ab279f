// The checkpoint pop-up of the main scene (tests/data/checkpoint: the main scene with a button
// that opens it): the list built from the trusted max stage, a start bought on the star counter,
// the fresh run, and the checkpoint starts' shuffle bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "menus/CheckpointStart.h"
#include "menus/MenuRunState.h"
#include "menus/PlayButton.h"
#include "menus/StartSceneFromCheckpoint.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Scene.h"
#include "platform/render/Image.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "profile/ProfileDefaults.h"
#include "profile/ProfileKeys.h"
#include "profile/ProfileRecords.h"
#include "profile/RecordCodec.h"
#include "profile/StageProgress.h"
#include "profile/StoreKeys.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"

namespace {

using kp::Store;

// Reads the purse back from the store, not from Menus().shop.stars, so a test can tell a saved
// balance from one that only the menu holds. The levels are loaded because LoadRecords fills both.
int StoredStars() {
  profile::Levels levels{};
  profile::Purse purse{};
  profile::LoadRecords(&levels, &purse);
  return purse[profile::kStars];
}

// The store, Menus() and MainRun() outlive the engine, so they are reset on both sides of a test.
// Open fills the store, loads the scene and opens the pop-up; `button` and `grid` point into that
// engine and hold only until it is reset or replaced.
class Checkpoints : public ::testing::Test {
 protected:
  void SetUp() override {
    Store::UseMemory();
    ResetMenus();
    ResetRun(Family::Main);
  }
  void TearDown() override {
    // The scene goes before the resets, so anything its objects still write on their way out is
    // wiped too.
    engine.reset();
    Store::UseMemory();
    ResetMenus();
    ResetRun(Family::Main);
  }
  // The menu scene with `stars` in the purse and "MaxStage" at `maxStage` (0: absent).
  void Open(int maxStage, int stars) {
    // With 0 the key is left alone, which gives either a new player or whatever value the test has
    // put there itself. The profile must be complete before the scene loads, because the menu
    // takes its figures from it.
    if (maxStage > 0) profile::WriteMaxStage(maxStage);
    profile::Purse purse = profile::DefaultPurse();
    purse[profile::kStars] = stars;
    profile::WritePurse(purse);
    profile::WriteLevels(profile::DefaultLevels());
    Store::Save();
    std::string error;
    engine = kptest::LoadGameScene("CheckpointMenu", &error,
                                   kptest::ConfigFor(kptest::DataDir("checkpoint")));
    ASSERT_TRUE(engine) << error;
    button = engine->FindComponent<PlayButton>();
    ASSERT_NE(button, nullptr);
    grid = engine->FindPath(
        "Canvas/CheckpointHolder/AnimationHolder/Window/ListWell/List/Checkpoints");
    ASSERT_NE(grid, nullptr);
    button->PlayButtonPressed();
    // Half a second for the pop-up to arrive before anything in it is pressed or measured.
    kptest::RunFrames(*engine, 30);
  }
  // Stages count from 1 and children from 0, so Tile(6) is Child(5). Tiles made for later stages
  // follow the 25 of the scene, so stage 28 is Child(27) when the list reaches that far.
  kp::Object* Tile(int stage) const { return grid->Child(stage - 1); }
  // Unlike the other Open, this loads nothing: it tells whether the tile's button can be pressed.
  bool Open(kp::Object* tile) const { return tile->Get<kp::Button>()->interactable; }
  static std::string Label(kp::Object* o) {
    auto* t = o->Get<kp::Text>();
    if (!t) t = o->GetInChildren<kp::Text>(true);
    // An object without any text gives "(none)", so a comparison fails with a readable value
    // instead of following a null pointer.
    return t ? t->text : "(none)";
  }
  std::string Stars() const { return button->moneyText->text; }
  kp::Animation* StarsShake() const {
    return engine->Find("StarsCheckpoint")->Find("AnimationHolder")->Get<kp::Animation>();
  }

  std::unique_ptr<kp::Engine> engine;
  PlayButton* button = nullptr;
  kp::Object* grid = nullptr;
};

TEST_F(Checkpoints, TheListOpensUpToTheTrustedMaxStage) {
  struct Case {
    const char* what;
    int maxStage;       // 0: no "MaxStage" yet
    bool breakShadows;  // "MaxStage" raised without its shadows
    int lastOpenScene;  // the last scene tile open (1: none but the fresh start)
    // Stages above 25 have no tile in the scene, so the list adds one for each: a max stage of 28
    // appends 26, 27 and 28.
    std::vector<int> made;
  } cases[] = {
      {"a new player", 0, false, 1, {}},
      {"max stage 5", 5, false, 5, {}},
      {"max stage 25", 25, false, 25, {}},
      {"max stage 26", 26, false, 25, {26}},
      {"max stage 28", 28, false, 25, {26, 27, 28}},
      {"a hand-raised max stage", 9, true, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp and TearDown are called by hand around each case, besides Google Test's own calls.
    // They may follow one another because they do nothing but drop the engine and reset state.
    SetUp();
    if (c.breakShadows) {
      // WriteMaxStage stores 3 together with its shadows, then SetInt raises the value alone to 9,
      // so the two disagree. Open(0, ...) afterwards leaves this mismatch in place.
      profile::WriteMaxStage(3);
      Store::SetInt(profile::kMaxStageKey, c.maxStage);
      Open(0, 100);
    } else {
      Open(c.maxStage, 100);
    }
    profile::MaxStageView view = profile::ViewMaxStage();
    // Even the new player has the key by now: opening the menu has stored a max stage of 1.
    EXPECT_TRUE(view.present);
    EXPECT_EQ(view.shadowsAgree, !c.breakShadows);
    EXPECT_EQ(view.stored, c.maxStage == 0 ? 1 : c.maxStage) << "nothing rewritten";
    // A value whose shadows disagree is kept in the store but not used: with 9 stored, the list
    // behaves as for stage 1.
    EXPECT_EQ(button->currentMaxStage, c.breakShadows ? 1 : std::max(c.maxStage, 1));

    ASSERT_EQ(grid->ChildCount(), 25 + static_cast<int>(c.made.size()));
    EXPECT_TRUE(Open(Tile(1))) << "the fresh start";
    for (int stage = 2; stage <= 25; ++stage) {
      kp::Object* tile = Tile(stage);
      bool open = stage <= c.lastOpenScene;
      SCOPED_TRACE("stage " + std::to_string(stage));
      EXPECT_EQ(Open(tile), open);
      // A tile's children are its label (0), its price (1) and its lock (2). Price and lock
      // exclude each other, so an open row shows the one and a closed row the other.
      EXPECT_EQ(tile->Child(1)->ActiveSelf(), open) << "the price";
      EXPECT_EQ(tile->Child(2)->ActiveSelf(), !open) << "the lock";
      EXPECT_EQ(tile->Get<kp::Image>()->color == (kp::Color{1, 1, 1, 1}), open) << "the tint";
      if (open) {
        EXPECT_EQ(Label(tile->Child(1)), std::to_string(200 * (stage - 1)));
      }
    }
    for (size_t k = 0; k < c.made.size(); ++k) {
      int n = c.made[k];
      kp::Object* tile = grid->Child(25 + static_cast<int>(k));
      EXPECT_EQ(tile->name, "Checkpoint" + std::to_string(n));
      EXPECT_EQ(Label(tile->Child(0)), "STAGE " + std::to_string(n));
      // This continues the scene tiles' prices without a jump: stage 25 costs 200 * 24 = 4800,
      // stage 26 costs 5000 and stage 28 costs 5400.
      EXPECT_EQ(Label(tile->Child(1)), std::to_string(5000 + 200 * (n - 26)));
      EXPECT_EQ(tile->Get<StartSceneFromCheckpoint>()->startingStage, n);
      EXPECT_TRUE(Open(tile));
      EXPECT_FALSE(tile->Child(2)->ActiveSelf());
    }
    // One row per tile, 50 pixels to spare, and the list shown from its top.
    int tiles = grid->ChildCount();
    // For 25 tiles this is 88 * 25 + 12 * 24 + 50 = 2538. A gap lies between rows and not after
    // the last, hence tiles - 1.
    EXPECT_FLOAT_EQ(button->scrollContent->sizeDelta.y, 88.0f * tiles + 12.0f * (tiles - 1) + 50);
    EXPECT_FLOAT_EQ(button->scrollRect->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(Stars(), "100");
    TearDown();
  }
}

// A start at stage 6 by its row's button: the price of 1000 stars taken in ten steps of 100,
// 0.07 s apart, then the purse, the run and the scene.
TEST_F(Checkpoints, AStartIsPaidOnTheCounterThenLoadsAStageScene) {
  // Set before the scene opens, because a scene tile's start counts on from the number the play
  // button has read by then: 4 becomes 5.
  Store::SetInt(profile::kNumOfPlaysKey, 4);
  Open(8, 1600);
  ASSERT_EQ(button->numberOfPlays, 4);
  Tile(6)->Get<kp::Button>()->Click();
  EXPECT_EQ(Store::GetInt(profile::kNumOfPlaysKey), 5);
  EXPECT_EQ(StoredStars(), 1600) << "the purse is saved before the counter takes the price";
  // The click closes the whole list at once, the fresh start included, so no second start can be
  // bought while the first is being paid.
  for (int stage = 1; stage <= 25; ++stage) EXPECT_FALSE(Open(Tile(stage))) << stage;
  const LevelGeneratorState& run = MainRun().levelGenerator;
  EXPECT_TRUE(run.checkpoint);
  EXPECT_EQ(run.currentStage, 6);
  EXPECT_EQ(run.terrainsPassed, 0);
  // These come from BossLevelsOfStage(6), which gives 3, 3, 2, and not from BossTierOfStage(6),
  // which would give 2, 2, 2.
  EXPECT_EQ(run.currentBossPlaneLevel, 3);
  EXPECT_EQ(run.currentBossShipLevel, 3);
  EXPECT_EQ(run.currentBossTankLevel, 2);

  // The label is looked at after each frame, and a value is noted with its time only when it
  // differs from the one before.
  std::vector<std::string> shown{Stars()};
  std::vector<double> at{kp::Time::time()};
  while (shown.back() != "600" && shown.size() < 40) {
    engine->Frame();
    if (Stars() != shown.back()) shown.push_back(Stars()), at.push_back(kp::Time::time());
  }
  // The first step may or may not have been shown by the time of the first look. Dropping 1600
  // makes both cases begin at 1500.
  if (shown.front() == "1600") shown.erase(shown.begin()), at.erase(at.begin());
  EXPECT_EQ(shown, (std::vector<std::string>{"1500", "1400", "1300", "1200", "1100", "1000", "900",
                                             "800", "700", "600"}));
  // A step can show only on a frame, and 0.07 s is 4.2 frames, so a gap is seen as 4 or 5 frames.
  // One frame of tolerance covers both.
  for (size_t i = 1; i < at.size(); ++i)
    EXPECT_NEAR(at[i] - at[i - 1], 0.07, 1.0 / 60 + 1e-6) << "step " << i;
  // Six frames are 0.1 s, longer than one more step of 0.07 s, so the routine has gone past its
  // last wait and saved the purse.
  kptest::RunFrames(*engine, 6);
  EXPECT_EQ(Menus().shop.stars, 600);
  EXPECT_EQ(StoredStars(), 600);
  EXPECT_TRUE(engine->Find("LoadingHolder")
                  ->Child(0)
                  ->Get<kp::Animation>()
                  ->IsPlaying("LoadingArrival2New"));
  EXPECT_TRUE(Store::HasKey(profile::kQuitTimeKey));
  int frames = kptest::FramesUntil(
      *engine, [&] { return engine->ActiveScene()->Name() != "CheckpointMenu"; }, 200);
  ASSERT_GT(frames, 0);
  // About 120 frames pass between the end of the payment and the new scene, the same wait as for
  // the fresh run.
  EXPECT_NEAR(frames / 60.0, 2.0, 0.1);
  int index = engine->ActiveScene()->BuildIndex();
  // The scene is drawn from the bag and does not depend on the stage: stage 6 may open any index
  // from 2 to 7, and the run alone carries the stage number across the load.
  EXPECT_GE(index, 2);
  EXPECT_LE(index, 7);
  EXPECT_EQ(MainRun().levelGenerator.currentStage, 6);
}

TEST_F(Checkpoints, TheCounterEndsOnItsTargetForAnyAmount) {
  struct Case {
    int from, amount;
    std::vector<int> steps;
  } cases[] = {
      {1000, -1000, {900, 800, 700, 600, 500, 400, 300, 200, 100, 0}},
      {2000, -1005, {1900, 1799, 1699, 1598, 1498, 1397, 1297, 1196, 1096, 995}},
      {3, 7, {3, 4, 5, 5, 6, 7, 7, 8, 9, 10}},
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    // Steps count from 1, and the last one has to give exactly from + amount, whatever was cut off
    // on the way.
    for (int s = 1; s <= checkpoint::kCounterSteps; ++s)
      got.push_back(checkpoint::CounterValue(c.from, c.amount, s));
    EXPECT_EQ(got, c.steps) << c.from << " + " << c.amount;
  }
  // The routine itself, on an amount that is not a multiple of ten: it stops on the target
  // and does not count past it.
  Open(1, 2000);
  Menus().playButton.levels = std::vector<int>{4};  // the one scene left in the bag
  button->StartRoutine("moneyCounter", button->moneyCounter(-1005));
  // Ten steps of 0.07 s take 0.7 s; 50 frames are about 0.83 s, enough to show a count that ran
  // past its target.
  kptest::RunFrames(*engine, 50);
  EXPECT_EQ(Stars(), "995");
  EXPECT_EQ(Menus().shop.stars, 995);
  EXPECT_EQ(StoredStars(), 995);
}

TEST_F(Checkpoints, TooFewStarsShakeTheCounterAndChangeNothing) {
  // One star short of the price of stage 8, which is 200 * 7 = 1400, so the limit itself is
  // tested.
  Open(8, 1399);
  MainRun().levelGenerator.currentStage = 1;
  MainRun().levelGenerator.checkpoint = false;
  Tile(8)->Get<kp::Button>()->Click();  // 1400 stars
  EXPECT_TRUE(StarsShake()->IsPlaying("HangarNoStars"));
  // Longer than the two seconds a start needs to change the scene, so one wrongly under way would
  // show in the checks below.
  kptest::RunFrames(*engine, 200);
  EXPECT_EQ(Stars(), "1399");
  EXPECT_EQ(Menus().shop.stars, 1399);
  EXPECT_EQ(StoredStars(), 1399);
  EXPECT_FALSE(Store::HasKey(profile::kNumOfPlaysKey));
  EXPECT_FALSE(MainRun().levelGenerator.checkpoint);
  EXPECT_EQ(MainRun().levelGenerator.currentStage, 1);
  EXPECT_TRUE(Open(Tile(8)));
  EXPECT_EQ(engine->ActiveScene()->Name(), "CheckpointMenu");
}

// A tile made for stage 26 and later reads the plays from the store and starts every boss at 3.
TEST_F(Checkpoints, AMadeTileStartsItsOwnStage) {
  Open(28, 6000);
  // Written after the scene has opened: the 8 below can come only from a tile that reads the store
  // when it is clicked. The price of 5400 leaves 600 of the 6000 stars.
  Store::SetInt(profile::kNumOfPlaysKey, 7);
  kp::Object* tile = grid->Child(27);
  ASSERT_EQ(tile->name, "Checkpoint28");
  tile->Get<kp::Button>()->Click();
  EXPECT_EQ(Store::GetInt(profile::kNumOfPlaysKey), 8);
  const LevelGeneratorState& run = MainRun().levelGenerator;
  EXPECT_EQ(run.currentStage, 28);
  EXPECT_EQ(run.currentBossPlaneLevel, 3);
  EXPECT_EQ(run.currentBossShipLevel, 3);
  EXPECT_EQ(run.currentBossTankLevel, 3);
  kptest::RunFrames(*engine, 50);
  EXPECT_EQ(Stars(), "600");
  EXPECT_EQ(StoredStars(), 600);
  // The first bag was not empty, so no refill took place and this starter's lowest index is still
  // 2.
  EXPECT_EQ(Menus().startSceneFromCheckpoint.minimalLevel, 2);
}

TEST_F(Checkpoints, TheFreshRunStartsAtStageOneOnce) {
  Open(4, 500);
  // Leftovers of an earlier run, which the fresh start has to clear: the stage goes back to 1 and
  // the score to 0.
  MainRun().levelGenerator.currentStage = 9;
  MainRun().kobbinPlane.score = 1234;
  engine->FindPath("Canvas/CheckpointHolder/AnimationHolder/Window/ButtonPlay")
      ->Get<kp::Button>()
      ->Click();
  button->StartLoadingScreenAnimation();  // a second press while the doors close
  // Two presses count as one play, and the check after the load shows that nothing was added later
  // either.
  EXPECT_EQ(Store::GetInt(profile::kNumOfPlaysKey), 1);
  EXPECT_TRUE(Store::HasKey(profile::kQuitTimeKey));
  EXPECT_EQ(MainRun().levelGenerator.currentStage, 1);
  EXPECT_EQ(MainRun().kobbinPlane.score, 0);
  EXPECT_TRUE(MainRun().levelGenerator.checkpoint);
  EXPECT_EQ(StoredStars(), 500);
  int frames = kptest::FramesUntil(
      *engine, [&] { return engine->ActiveScene()->Name() != "CheckpointMenu"; }, 200);
  EXPECT_NEAR(frames / 60.0, 2.0, 0.1);
  // The fresh run opens index 1, the scene that the first checkpoint bag leaves out.
  EXPECT_EQ(engine->ActiveScene()->BuildIndex(), 1);
  EXPECT_EQ(Store::GetInt(profile::kNumOfPlaysKey), 1);
}

// A finger that drags the list scrolls it and starts nothing; the menu under the open pop-up
// takes no taps, and the closed pop-up none either.
TEST_F(Checkpoints, DraggingTheListStartsNothing) {
  // Stage 3 is open and easily paid for with 10000 stars, so nothing but the drag can keep the
  // tile from starting.
  Open(25, 10000);
  kp::Rect r = Tile(3)->Get<kp::UIRect>()->CanvasRect();
  kp::Vec2 start{(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2};
  // Runs one frame with the given finger state. `moved` follows `held`, so the release frame
  // counts as no movement.
  auto step = [&](bool pressed, bool held, bool released, kp::Vec2 at) {
    kp::InputEvents e;
    e.pressed = pressed, e.held = held, e.released = released, e.moved = held;
    e.position = at;
    engine->Frame(e);
  };
  step(true, true, false, start);
  // Ten moves of 20 units carry the finger 200 units from where it went down, and it is released
  // at that last point.
  for (int k = 1; k <= 10; ++k) step(false, true, false, {start.x, start.y + 20.0f * k});
  step(false, false, true, {start.x, start.y + 200});
  kptest::RunFrames(*engine, 10);
  EXPECT_LT(button->scrollRect->VerticalNormalizedPosition(), 1.0f) << "the list moved";
  EXPECT_FALSE(MainRun().levelGenerator.checkpoint);
  EXPECT_EQ(Menus().shop.stars, 10000);
  EXPECT_TRUE(Open(Tile(3)));
  auto* menu = engine->FindPath("Canvas/MainMenu")->Get<kp::CanvasGroup>();
  EXPECT_FALSE(menu->interactable);
  button->CloseCheckpointMenu();
  // The menu answers again as soon as the pop-up is told to close, while the window itself is put
  // away only when it has finished leaving.
  EXPECT_TRUE(menu->interactable);
  kptest::RunFrames(*engine, 30);
  kp::Object* popUp = engine->FindPath("Canvas/CheckpointHolder/AnimationHolder");
  EXPECT_FALSE(popUp->Get<kp::CanvasGroup>()->interactable);
  EXPECT_FALSE(popUp->Find("Window")->ActiveSelf()) << "put away once it has gone";
}

// Seven checkpoint starts in a row visit seven scenes before any comes again: the first bag
// holds 2 to 7, the refill 1 to 7 but the scene loaded. Each starter keeps its lowest index.
TEST(CheckpointBag, NoSceneComesTwiceUntilTheBagIsRefilled) {
  kp::Engine engine;  // the draws come from its numbers
  ResetMenus();
  std::set<int> seen;
  int loaded = 0;
  // Six draws empty the first bag. `loaded` starts at 0, which is no scene of the bag, and then
  // follows each draw as a real load would.
  for (int k = 0; k < 6; ++k) {
    int next = checkpoint::TakeCheckpointScene(Menus().playButton.minimalLevel, loaded);
    EXPECT_TRUE(seen.insert(next).second) << next << " twice";
    loaded = next;
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(Menus().playButton.minimalLevel, 2);
  // The bag is empty now, so this draw refills it first. The refill lowers the minimalLevel of the
  // starter that was passed in, here the tile's, and leaves the play button's at 2.
  int seventh =
      checkpoint::TakeCheckpointScene(Menus().startSceneFromCheckpoint.minimalLevel, loaded);
  EXPECT_NE(seventh, loaded);
  EXPECT_EQ(Menus().startSceneFromCheckpoint.minimalLevel, 1) << "the refill is the tile's";
  EXPECT_EQ(Menus().playButton.minimalLevel, 2);
  // The refill holds seven scenes less the loaded one, which is 6, and the seventh draw has taken
  // one of those.
  EXPECT_EQ(Menus().playButton.levels->size(), 5u) << "one shared bag";
  ResetMenus();
}

// The table raises one boss per stage in the order plane, ship, tank; the tier raises the three
// together every third stage. At stage 5 the table gives 3, 2, 2 and the tier 2, 2, 2. Both stay
// at 3 from stage 7 on.
TEST(CheckpointPrices, BossLevelsFollowTheirTables) {
  struct Case {
    int stage;
    checkpoint::BossLevels table, tier;
  } cases[] = {
      {1, {1, 1, 1}, {1, 1, 1}}, {2, {2, 1, 1}, {1, 1, 1}},  {3, {2, 2, 1}, {1, 1, 1}},
      {4, {2, 2, 2}, {2, 2, 2}}, {5, {3, 2, 2}, {2, 2, 2}},  {6, {3, 3, 2}, {2, 2, 2}},
      {7, {3, 3, 3}, {3, 3, 3}}, {30, {3, 3, 3}, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    checkpoint::BossLevels t = checkpoint::BossLevelsOfStage(c.stage);
    checkpoint::BossLevels r = checkpoint::BossTierOfStage(c.stage);
    // Compared as vectors so that a failure prints the three numbers.
    EXPECT_EQ((std::vector<int>{t.plane, t.ship, t.tank}),
              (std::vector<int>{c.table.plane, c.table.ship, c.table.tank}))
        << "stage " << c.stage;
    EXPECT_EQ((std::vector<int>{r.plane, r.ship, r.tank}),
              (std::vector<int>{c.tier.plane, c.tier.ship, c.tier.tank}))
        << "stage " << c.stage;
  }
  EXPECT_EQ(checkpoint::StartPrice(2), 200);
  EXPECT_EQ(checkpoint::StartPrice(25), 4800);
  EXPECT_EQ(checkpoint::StartPrice(26), 5000);
}

}  // namespace
