// Adverts: the wrapper's rewarded-video flags, the one wrapper of the process, and the house
// advert drawn over the running scene.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Text.h"
#include "platform/services/AdvertOverlay.h"
#include "platform/services/HouseAdverts.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "shell/AdsManager.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/services/ServicesFixture.h"

namespace {

using kp::services::AdvertOverlay;
using kp::services::CountCalls;
using kp::services::FinishVideo;

// The content directory is declared before the engine, so it is built first and destroyed after
// the engine that was configured with it.
class Adverts : public kptest::ServicesTest {
 protected:
  Adverts() {
    content.Write("build.json", R"({"scenes": ["One", "Two"]})");
    // Both scenes carry an AdsManager, so a load of either one brings another copy of the wrapper
    // for the tests to count.
    const char* scene =
        R"({"objects": [{"name": "AdsManager", "components": [{"type": "AdsManager"}]},
                                         {"name": "Canvas", "components": [{"type": "Canvas"}]}]})";
    content.Write("scenes/One.json", scene);
    content.Write("scenes/Two.json", scene);
    // The engine is optional so that it can be built here, once the files it loads have been
    // written.
    engine.emplace(kptest::ConfigFor(content.Dir()));
    EXPECT_TRUE(engine->LoadSceneNow("One"));
    engine->Frame();
  }
  int Wrappers() {
    int n = 0;
    // The comparison adds 1 for an object that has the component and 0 for one that does not.
    engine->ForEachObject([&](kp::Object& o) { n += o.Get<AdsManager>() != nullptr; });
    return n;
  }
  kptest::ScratchContent content{"adverts"};
  std::optional<kp::Engine> engine;
};

TEST_F(Adverts, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  AdsManager* ads = AdsManager::Instance();
  ASSERT_TRUE(ads);
  // The early close comes after a rewarded video, so a flag left over from the first would show;
  // the last pass shows that an early close does not spoil the next video.
  for (bool completed : {true, false, true}) {
    SCOPED_TRACE(completed);
    ASSERT_TRUE(AdsManager::isRewardReady());
    AdsManager::ShowRewardedVideo();
    EXPECT_TRUE(AdsManager::RewardInShow());
    EXPECT_FALSE(AdsManager::RewardGet()) << "a new video starts without its reward";
    EXPECT_FALSE(AdsManager::isRewardReady()) << "one video at a time";
    ASSERT_TRUE(FinishVideo(completed));
    // Passing true here also checks, on the pass with the early close, that a late completion
    // cannot turn the missed reward into an earned one.
    EXPECT_FALSE(FinishVideo(true)) << "a video ends once";
    EXPECT_FALSE(AdsManager::RewardInShow());
    EXPECT_EQ(AdsManager::RewardGet(), completed);
    // Game code reads the flag in later frames, so it must outlast the frame in which the video
    // ended.
    engine->Frame();
    EXPECT_EQ(AdsManager::RewardGet(), completed) << "the flag stays until the next video";
  }
}

TEST_F(Adverts, NoVideoReadyEndsItAtOnceWithoutReward) {
  recorded.rewardReady = false;
  AdsManager::ShowRewardedVideo();
  EXPECT_FALSE(AdsManager::RewardInShow());
  EXPECT_FALSE(AdsManager::RewardGet());
  // Nothing calls FinishVideo here: the early close is reported from within ShowRewardedVideo
  // itself, so the in-show flag cannot stay set.
  EXPECT_EQ(CountCalls("video closed early"), 1);
}

TEST_F(Adverts, TheFirstWrapperLivesOnAndALaterScenesCopyStepsAside) {
  AdsManager* first = AdsManager::Instance();
  // These calls were made while the fixture loaded the first scene; the whole list is compared, so
  // their order counts too.
  EXPECT_EQ(recorded.calls,
            (std::vector<std::string>{"consent accepted", "initialize", "banner bottom smart"}));
  for (int load = 0; load < 3; ++load) {
    // The fixture starts in One, so the loads go Two, One, Two and each is a real change of scene.
    engine->LoadScene(load % 2 ? "One" : "Two");
    kptest::RunFrames(*engine, 2);
  }
  EXPECT_EQ(Wrappers(), 1);
  EXPECT_EQ(AdsManager::Instance(), first);
  EXPECT_EQ(CountCalls("initialize"), 1);
}

TEST_F(Adverts, InterstitialsGoToTheServiceWhenOneIsReady) {
  // The counter is static and may already have been raised by another test in this process, so
  // only the difference is checked.
  const int asked = AdsManager::InterstitialsAsked();
  AdsManager::ShowInterstitial();
  recorded.interstitialReady = false;
  AdsManager::ShowInterstitial();
  EXPECT_EQ(AdsManager::InterstitialsAsked(), asked + 2);
  // Both requests are counted as asked, but only the one made while an interstitial was ready
  // reaches the service.
  EXPECT_EQ(CountCalls("interstitial"), 1);
}

// The house advert, in the game's own content.
class HouseAdvert : public kptest::ServicesTest {
 protected:
  HouseAdvert() {
    canvas = engine.CreateObject("Canvas");
    canvas->Add<kp::Canvas>();
    engine.Frame();
  }
  // Time passes in frames of 1/60 s, and the added 0.5 rounds to the nearest frame: 4.5 s is 270
  // frames, 5.1 s is 306.
  void Seconds(double s) { kptest::RunFrames(engine, static_cast<int>(s * 60 + 0.5)); }
  kp::Engine engine;
  kp::Object* canvas = nullptr;
};

TEST_F(HouseAdvert, AVideoClosedBeforeItsCountdownEndsIsClosedEarly) {
  // The countdown shows the remaining time rounded up: after 4.5 of 5 seconds the 0.5 left reads
  // as 1. The 5.1 lies just past the end, clear of rounding in the summed frame times.
  struct Case {
    double watched;
    const char* countdown;
    bool completed;
  } cases[] = {
      {0, "Reward in 5", false}, {4.5, "Reward in 1", false}, {5.1, "Reward earned!", true}};
  auto adverts = kp::services::MakeHouseAdverts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.watched);
    // Left empty until the callback runs, so a callback that never comes differs from one that
    // says false.
    std::optional<bool> told;
    adverts->ShowRewardedVideo([&](bool completed, const std::string&) { told = completed; });
    AdvertOverlay* overlay = AdvertOverlay::Showing();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(adverts->RewardedVideoAvailable());
    EXPECT_TRUE(overlay->closeButton->ActiveSelf()) << "a video can be skipped at once";
    EXPECT_FALSE(canvas->Get<kp::CanvasGroup>()->interactable) << "the screen under it rests";
    // The first case runs no frame at all, so the texts must be right as soon as the overlay
    // opens.
    Seconds(c.watched);
    EXPECT_EQ(overlay->countdown->text, c.countdown);
    EXPECT_EQ(overlay->closeLabel->text, c.completed ? "COLLECT" : "SKIP");
    overlay->Close();
    EXPECT_EQ(told, c.completed);
    EXPECT_TRUE(canvas->Get<kp::CanvasGroup>()->interactable);
    // The callback and the canvas are settled within Close, but the overlay is only expected to be
    // gone after a further frame.
    engine.Frame();
    EXPECT_FALSE(AdvertOverlay::Showing());
  }
}

TEST_F(HouseAdvert, AnInterstitialCanBeClosedOnceItsCountdownEnds) {
  auto adverts = kp::services::MakeHouseAdverts();
  adverts->ShowInterstitial();
  AdvertOverlay* overlay = AdvertOverlay::Showing();
  ASSERT_TRUE(overlay);
  EXPECT_FALSE(overlay->closeButton->ActiveSelf());
  EXPECT_EQ(overlay->countdown->text, "Close in 3");
  EXPECT_FALSE(overlay->title->text.empty());
  Seconds(3.1);
  EXPECT_TRUE(overlay->closeButton->ActiveSelf());
  // The click goes through the button's own handler, where the other tests call Close directly.
  overlay->closeButton->Get<kp::Button>()->Click();
  engine.Frame();
  EXPECT_FALSE(AdvertOverlay::Showing());
}

// The game stands still under an advert: its pace is held at 0, also against a pace set while it
// shows (a stage that starts under it), and the last pace asked for comes back after it.
TEST_F(HouseAdvert, TheGameStandsStillWhileAnAdvertShows) {
  auto adverts = kp::services::MakeHouseAdverts();
  kp::Time::setTimeScale(0.5f);
  adverts->ShowInterstitial();
  AdvertOverlay* overlay = AdvertOverlay::Showing();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(kp::Time::timeScale(), 0);
  // The times are compared exactly: at pace 0 not even a rounding error may be added.
  const double before = engine.GetClock().time;
  Seconds(1);
  EXPECT_EQ(engine.GetClock().time, before) << "no game time passes";
  kp::Time::setTimeScale(1);  // a flight starting under the advert
  engine.Frame();
  EXPECT_EQ(kp::Time::timeScale(), 0);
  // With the second and the single frame above, a little over 4 s of real time have passed, more
  // than the 3 s countdown.
  Seconds(3);
  EXPECT_EQ(overlay->countdown->text, "") << "the countdown runs on real time";
  overlay->Close();
  // The pace that returns is the 1 asked for under the advert, not the 0.5 that held when it
  // opened.
  EXPECT_EQ(kp::Time::timeScale(), 1);
}

TEST_F(HouseAdvert, AHeadlessRunDrawsTheVideoAndItsCloseButtonEndsIt) {
  // With true, the recording backend puts up the overlay as well, so the video ends through its
  // close button and not through FinishVideo.
  kp::services::UseRecordingServices(true);
  // Both start at the opposite of what is expected, so the callback has to set each of them.
  bool told = false, completed = true;
  kp::services::Adverts().ShowRewardedVideo([&](bool c, const std::string&) {
    told = true;
    completed = c;
  });
  ASSERT_TRUE(AdvertOverlay::Showing());
  Seconds(1);
  AdvertOverlay::Showing()->Close();
  EXPECT_TRUE(told);
  EXPECT_FALSE(completed);
  EXPECT_EQ(kp::services::Recording().calls.back(), "video closed early");
}

}  // namespace
