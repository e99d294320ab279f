// The free stars and the rating prompt on the real "MainScene": a rewarded video pays 500 once
// when watched to the end and nothing when closed early; a page visit's reward waits for the
// next application pause, across a restart too; the star counter ends on its target whatever
// the amount; the rating prompt comes after six launches, once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/CheckpointStart.h"
#include "menus/FreeCoins.h"
#include "menus/InApps.h"
#include "menus/MenuManager.h"
#include "menus/MenuRunState.h"
#include "menus/Rate.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/services/Backends.h"
#include "platform/store/Store.h"
#include "platform/ui/UIRect.h"
#include "profile/ProfileDefaults.h"
#include "profile/ProfileRecords.h"
#include "profile/RecordCodec.h"
#include "profile/StoreKeys.h"
#include "shell/AdsManager.h"
#include "shell/SoundManager.h"

namespace {

using kp::Store;

// Reads the purse back through the record loader, not from Menus(), so a test can tell stars
// written to the store from stars merely held in memory.
int StoredStars() {
  profile::Levels levels{};
  profile::Purse purse{};
  profile::LoadRecords(&levels, &purse);
  return purse[profile::kStars];
}

// Load replaces the engine and refreshes the raw pointers. The store outlives an engine, which is
// what lets a test play a restart.
class FreeStars : public ::testing::Test {
 protected:
  // Some tests also call this at the top of each looped case, while the engine of the case before
  // is still alive; Load drops that engine afterwards.
  void SetUp() override {
    Store::UseMemory();
    ResetMenus();
    kp::services::UseRecordingServices();
    kp::services::Recording().rewardReady = false;
  }
  void TearDown() override {
    // The engine goes first, so the scene is torn down while the menu state and the store it
    // worked with are still in place.
    engine.reset();
    ResetMenus();
    kp::services::UseRecordingServices();
    kp::services::Recording().rewardReady = false;
    Store::UseMemory();
  }
  // The main scene with `stars` in the purse.
  void Load(int stars = 100) {
    // Dropping the engine and resetting the menu state makes each call a fresh start of the game.
    // Of the store, this function itself rewrites just the purse and the levels, so launch counts,
    // rating marks and pending page rewards set earlier are still there for the new scene.
    engine.reset();
    ResetMenus();
    profile::Purse purse = profile::DefaultPurse();
    purse[profile::kStars] = stars;
    profile::WritePurse(purse);
    profile::WriteLevels(profile::DefaultLevels());
    Store::Save();
    engine = std::make_unique<kp::Engine>();
    engine->AddModule(kp::CreatePhysicsModule(engine->Config()));
    engine->AddModule(kp::CreateAnimationModule(engine->Config()));
    engine->AddModule(kp::CreateAudioModule(engine->Config()));
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("MainScene", &error)) << error;
    engine->Frame();
    manager = engine->FindPath("Canvas")->Get<MenuManager>();
    coins = engine->FindPath("Canvas/FreeCoinsMenu")->Get<FreeCoins>();
    ASSERT_NE(coins, nullptr);
  }
  void OpenMenu() {
    manager->ShowMenuNamed("FreeCoinsMenu");
    Frames(30);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  kp::Object* At(const std::string& path) {
    kp::Object* o = engine->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // The text on screen, which can lag behind Menus().shop.stars while the counter is running.
  std::string Header() {
    return At("Canvas/FreeCoinsMenu/" + std::string(FreeCoins::kStarsLabelPath))
        ->Get<kp::Text>()
        ->text;
  }
  kp::Object* VideoPart(const char* name) {
    return At("Canvas/FreeCoinsMenu/" + std::string(FreeCoins::kWatchVideoPath) + "/" + name);
  }
  // The header's values, frame by frame, until it stops changing for a while.
  std::vector<std::string> Count() {
    std::vector<std::string> shown{Header()};
    for (int i = 0, still = 0; i < 400 && still < 30; ++i) {
      engine->Frame();
      if (Header() != shown.back()) {
        shown.push_back(Header());
        still = 0;
      } else {
        ++still;
      }
    }
    return shown;
  }

  // The engine owns the scene, so the two pointers below are good until the next Load or TearDown.
  std::unique_ptr<kp::Engine> engine;
  MenuManager* manager = nullptr;
  FreeCoins* coins = nullptr;
};

TEST_F(FreeStars, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* what;
    bool ready;
    bool completed;
    int paid;
  } cases[] = {
      {"watched to the end", true, true, 500},
      {"closed early", true, false, 0},
      {"no video ready", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each case an empty store, so a payment from one case cannot leak into the next.
    SetUp();
    Load(100);
    OpenMenu();
    EXPECT_EQ(Header(), "100");
    EXPECT_EQ(VideoPart("StarsValue")->Get<kp::Text>()->text, "500");
    // Set after the menu is open and before the press, so the press itself has to find out whether
    // a video is ready.
    kp::services::Recording().rewardReady = c.ready;
    coins->CheckWatchVideo();
    Frames(3);
    if (c.ready) {
      EXPECT_TRUE(AdsManager::RewardInShow());
      // A second press while the video plays starts no second wait.
      coins->CheckWatchVideo();
      Frames(20);
      EXPECT_EQ(Menus().shop.stars, 100) << "nothing before the video ends";
      EXPECT_TRUE(kp::services::FinishVideo(c.completed));
    }
    // Counting starts right after the video ends and before any other frame runs, so the list
    // begins with the old value and misses no step.
    std::vector<std::string> shown = Count();
    EXPECT_EQ(Menus().shop.stars, 100 + c.paid);
    EXPECT_EQ(StoredStars(), 100 + c.paid) << "written to the purse at once";
    // These follow readiness, not payment: a video closed early leaves the offer standing, and
    // only a missing video brings up the unavailable panel.
    EXPECT_EQ(VideoPart("WatchVideoText")->ActiveSelf(), c.ready);
    EXPECT_EQ(VideoPart("TransparentBgNotAvailable")->ActiveSelf(), !c.ready);
    if (c.paid) {
      // The payment of 500 in ten steps gives 100, 150, 200 and so on to 600: eleven entries with
      // the starting value.
      std::vector<std::string> steps{"100"};
      for (int k = 1; k <= 10; ++k) steps.push_back(std::to_string(100 + 50 * k));
      EXPECT_EQ(shown, steps) << "ten steps of 50";
    }
    // Later frames and a reopened menu pay nothing more; the reopened menu offers the video.
    Frames(60);
    manager->ShowMenuNamed("MainMenu");
    Frames(30);
    OpenMenu();
    EXPECT_EQ(Menus().shop.stars, 100 + c.paid);
    EXPECT_TRUE(VideoPart("WatchVideoText")->ActiveSelf());
    EXPECT_FALSE(VideoPart("TransparentBgNotAvailable")->ActiveSelf());
  }
}

TEST_F(FreeStars, APageVisitPaysAtTheNextPauseOnce) {
  Load(40);
  OpenMenu();
  coins->OpenPageKobbin();
  Frames(2);
  // The reward, the page id and the page name go to the store as soon as the page is opened, so
  // they do not depend on the game staying alive.
  EXPECT_EQ(Store::GetInt(profile::kPendingPageRewardKey), FreeCoins::followUsReward);
  EXPECT_EQ(Store::GetString(profile::kPageIdKey), freecoins::KobbinPageId());
  EXPECT_EQ(Store::GetString(profile::kPageNameKey), "Kobbin");
  EXPECT_EQ(Menus().shop.stars, 40) << "nothing before the game goes to the background";
  // The checks that follow run without a frame in between: the pause call itself must pay, 40 +
  // 500 = 540, and write the purse.
  engine->SendApplicationPause(true);
  EXPECT_TRUE(coins->leftApp);
  EXPECT_EQ(Menus().shop.stars, 540);
  EXPECT_EQ(StoredStars(), 540);
  // Clearing the pending keys along with the payment is what leaves the second pause below with
  // nothing to pay.
  for (const char* key :
       {profile::kPendingPageRewardKey, profile::kPageIdKey, profile::kPageNameKey})
    EXPECT_FALSE(Store::HasKey(key)) << key;
  // The mark's key is "Like" followed by the stored page name, so only the visited page is marked.
  EXPECT_EQ(Store::GetInt("LikeKobbin"), 1);
  EXPECT_FALSE(Store::HasKey("LikeBrenholt"));
  engine->SendApplicationPause(false);
  EXPECT_FALSE(coins->leftApp);
  Frames(60);
  EXPECT_EQ(Header(), "540");
  engine->SendApplicationPause(true);
  EXPECT_EQ(Menus().shop.stars, 540) << "one pay per visit";
}

// The page opens through the URL call once the connection test has answered: the browser on the
// desktop (no app to open it in); with no connection nothing opens, and the reward still waits.
TEST_F(FreeStars, APageVisitOpensThePageWhenTheNetworkAnswers) {
  for (bool reachable : {true, false}) {
    SCOPED_TRACE(reachable);
    SetUp();
    // Must come after SetUp, which renews the recorded services, and before the page is opened.
    // The expected count of 0 in the second pass also relies on the calls of the first being gone.
    kp::services::Recording().reachable = reachable;
    Load(0);
    OpenMenu();
    coins->OpenPageKobbin();
    Frames(3);
    EXPECT_EQ(kp::services::CountCalls("open " + freecoins::KobbinPageUrl()), reachable ? 1 : 0);
    EXPECT_EQ(kp::services::CountCalls("open fb://"), 0) << "no app link on the desktop";
    EXPECT_EQ(Store::GetInt(profile::kPendingPageRewardKey), FreeCoins::followUsReward);
  }
}

TEST_F(FreeStars, APendingVisitSurvivesARestart) {
  Load(0);
  OpenMenu();
  coins->OpenPageBrenholt();
  Frames(2);
  // The game is closed before it goes to the background, and started again.
  Load(0);
  // Load reset the menu state, so this flag can be true only because the new scene took the
  // waiting visit from the store.
  EXPECT_TRUE(Menus().freeCoins.otisaoDaLajkuje);
  engine->SendApplicationPause(true);
  EXPECT_EQ(Menus().shop.stars, 500);
  EXPECT_EQ(Store::GetInt("LikeBrenholt"), 1);
  // A lost page name would leave the bare prefix "Like" as the key.
  EXPECT_FALSE(Store::HasKey("Like")) << "the page's name came back with the reward";
  EXPECT_FALSE(Store::HasKey(profile::kPendingPageRewardKey));
  // The menu is closed: its header only takes the stars held.
  EXPECT_EQ(Header(), "500");
}

TEST_F(FreeStars, TheCounterEndsOnItsTargetFromTheValueHeld) {
  Load(0);
  manager->ShowMenuNamed("InAppMenu");
  Frames(30);
  kp::Text* label = At("Canvas/InAppMenu/" + std::string(InApps::kStarsLabelPath))->Get<kp::Text>();
  // The stars build up over the passes: 0 to 7, to 512, to 515, to 1515. Amounts such as 7 and 3
  // do not split into ten whole steps, so rounding must not leave the counter short of its target.
  for (int amount : {7, 505, 3, 1000}) {
    SCOPED_TRACE(amount);
    const int before = Menus().shop.stars;
    label->text = "not a number";  // what the label shows is never read back
    // The stars are raised before the counter starts, so the amount tells it how far back to
    // begin: with 512 held and 505 passed, it counts from 7 to 512.
    Menus().shop.stars += amount;
    At("Canvas/InAppMenu")->Get<InApps>()->MoneyCounter(amount);
    // The -1 makes the first reading count as a change, so the limit on steps includes it.
    int last = -1, changes = 0;
    for (int i = 0; i < 120; ++i) {
      engine->Frame();
      int now = std::stoi(label->text);
      EXPECT_GE(now, before);
      if (now != last) ++changes;
      last = now;
    }
    EXPECT_EQ(label->text, std::to_string(before + amount));
    EXPECT_LE(changes, checkpoint::kCounterSteps);
  }
}

TEST_F(FreeStars, TheRatingPromptComesAfterSixLaunchesOnce) {
  struct Case {
    const char* what;
    int launches;      // "appStartedNumber"; -1 absent
    int alreadyRated;  // -1 absent
    bool shown;
  } cases[] = {
      {"a new player", -1, -1, false}, {"five launches", 5, -1, false},
      {"six launches", 6, -1, true},   {"nine launches", 9, 0, true},
      {"rated before", 12, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store::UseMemory();
    // A negative value leaves the key absent, which is a different start from a stored 0. Both
    // keys must be set before Load, since the prompt is decided as the scene starts.
    if (c.launches >= 0) Store::SetInt(profile::kAppStartedNumberKey, c.launches);
    if (c.alreadyRated >= 0) Store::SetInt(profile::kAlreadyRatedKey, c.alreadyRated);
    Load();
    Frames(40);
    kp::Object* prompt = At("Canvas/RatePrompt")->Child(0);
    EXPECT_EQ(prompt->Find("Window")->ActiveSelf(), c.shown);
    // A hidden prompt leaves the count as it was: 5 stays 5 and 12 stays 12, while an absent key
    // reads as 0, hence the max with -1.
    EXPECT_EQ(Store::GetInt(profile::kAppStartedNumberKey), c.shown ? 0 : std::max(c.launches, 0))
        << "the count starts again when the prompt shows";
  }
}

TEST_F(FreeStars, ARatingLightsItsStarsAndEndsThePrompt) {
  for (int rating : {3, 5}) {
    SCOPED_TRACE(rating);
    Store::UseMemory();
    Store::SetInt(profile::kAppStartedNumberKey, 6);
    Load();
    Frames(40);
    Rate* rate = At("Canvas/RatePrompt")->Get<Rate>();
    kp::Object* prompt = At("Canvas/RatePrompt")->Child(0);
    rate->RateClicked(rating);
    rate->RateClicked(1);  // only the first choice counts
    // The mark is stored at the click, before the prompt has left the screen, so quitting during
    // its exit does not bring it back.
    EXPECT_EQ(Store::GetInt(profile::kAlreadyRatedKey), 1);
    // After a rating of 3, stars 1 to 3 are lit and the later ones dark; had the second click
    // counted, only star 1 would be lit.
    for (int i = 1; i <= Rate::kStars; ++i) {
      auto* star = prompt->Find(Rate::kStarPath + std::to_string(i))->Get<kp::Image>();
      EXPECT_EQ(star->Enabled(), i <= rating) << "star " << i;
    }
    Frames(90);
    EXPECT_FALSE(prompt->Find("Window")->ActiveSelf()) << "the prompt went";
    // The next main-scene start, however many launches later, asks no more.
    Store::SetInt(profile::kAppStartedNumberKey, 20);
    Load();
    Frames(40);
    EXPECT_FALSE(At("Canvas/RatePrompt")->Child(0)->Find("Window")->ActiveSelf());
  }
}

TEST_F(FreeStars, NoThanksEndsThePromptForGood) {
  Store::SetInt(profile::kAppStartedNumberKey, 6);
  Load();
  Frames(40);
  At("Canvas/RatePrompt")->Get<Rate>()->NoThanks();
  Frames(40);
  // Refusing stores the same mark as rating, and that mark silences the prompt at later starts.
  EXPECT_EQ(Store::GetInt(profile::kAlreadyRatedKey), 1);
  EXPECT_FALSE(At("Canvas/RatePrompt")->Child(0)->Find("Window")->ActiveSelf());
}

}  // namespace
