// The free stars and the rating prompt played by the game binary headless on the real main
// scene: a rewarded video pays when watched to the end, not when skipped; a page visit tapped in
// the free-stars menu pays its 500 stars when a scripted pause sends the game to the background,
// once; the rating prompt comes with the sixth launch, a rating ends it and the next start asks no
// more.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/BinaryRun.h"

namespace {

using kptest::Object;
using kptest::Point;
using kptest::Tap;
using nlohmann::json;

// Window points of the buttons (pixels from the top left), as the screens lay them out.
constexpr Point kFreeStars{66, 630};
constexpr Point kFollowKobbin{270, 670};
constexpr Point kFourthStar{340, 556};
constexpr Point kWatchVideo{270, 320};
constexpr Point kVideoButton{270, 752};  // the house advert's skip, then its collect
const std::string kHeader =
    "Canvas/FreeCoinsMenu/HeaderFreeCoins/AnimationHolder/StarsNumber/StarsNumberFreeCoinsText";
const std::string kRateWindow = "Canvas/RatePrompt/AnimationHolder/Window";

class FreeStarsBinary : public kptest::BinaryRun {
 protected:
  json Play(const std::string& scene, const std::string& script, long frames) {
    return RunHeadless("--scene " + scene + " --frames " + std::to_string(frames), script,
                       {frames - 1})
        .at(frames - 1);
  }
  bool HasStars(int stars) const {
    return ShowProfile().find("stars:      " + std::to_string(stars) + "\n") != std::string::npos;
  }
};

TEST_F(FreeStarsBinary, APageVisitPaysWhenTheGameGoesToTheBackground) {
  SetProfile("stars=20");
  json tapped = Play("MainScene", Tap(100, kFreeStars) + Tap(160, kFollowKobbin), 200);
  EXPECT_TRUE(Object(tapped, "Canvas/FreeCoinsMenu")["active"]);
  EXPECT_EQ(Object(tapped, kHeader)["text"], "20");
  EXPECT_TRUE(HasStars(20)) << "nothing before a pause\n" << ShowProfile();

  // Tapped again, then the game goes to the background and comes back: paid, counted up.
  json paid = Play("MainScene",
                   Tap(100, kFreeStars) + Tap(160, kFollowKobbin) + "180 pause\n190 resume\n", 300);
  EXPECT_EQ(Object(paid, kHeader)["text"], "520");
  EXPECT_TRUE(HasStars(520)) << ShowProfile();

  // The visit was paid once: later pauses pay nothing more.
  json later = Play("MainScene", "60 pause\n80 resume\n120 pause\n140 resume\n", 200);
  EXPECT_EQ(Object(later, "Canvas/FreeCoinsMenu")["fields"]["FreeCoins"]["otisaoDaLajkuje"], false);
  EXPECT_TRUE(HasStars(520)) << ShowProfile();
}

// The rewarded video is the house advert: collected once its countdown is over it pays 500 once;
// skipped before that it pays nothing.
TEST_F(FreeStarsBinary, ARewardedVideoPaysWhenWatchedToTheEndAndNotWhenSkipped) {
  SetProfile("stars=100");
  json skipped =
      Play("MainScene", Tap(60, kFreeStars) + Tap(120, kWatchVideo) + Tap(200, kVideoButton), 400);
  EXPECT_EQ(Object(skipped, kHeader)["text"], "100");
  EXPECT_TRUE(HasStars(100)) << "skipped: nothing\n" << ShowProfile();

  json watched =
      Play("MainScene", Tap(60, kFreeStars) + Tap(120, kWatchVideo) + Tap(460, kVideoButton), 700);
  EXPECT_EQ(Object(watched, kHeader)["text"], "600");
  EXPECT_TRUE(HasStars(600)) << "watched to the end\n" << ShowProfile();
}

TEST_F(FreeStarsBinary, TheRatingPromptComesWithTheSixthLaunchOnce) {
  SetProfile("stars=0");
  for (int launch = 1; launch <= 5; ++launch) Play("Splash", "", 5);
  json early = Play("MainScene", "", 60);
  EXPECT_FALSE(Object(early, kRateWindow)["active"]) << "five launches";

  Play("Splash", "", 5);
  json asked = Play("MainScene", Tap(70, kFourthStar), 200);
  EXPECT_EQ(Object(asked, "Canvas/RatePrompt")["fields"]["Rate"]["alreadyRated"], 1);
  EXPECT_FALSE(Object(asked, kRateWindow)["active"]) << "gone after the rating";

  for (int launch = 1; launch <= 6; ++launch) Play("Splash", "", 5);
  json later = Play("MainScene", "", 60);
  EXPECT_FALSE(Object(later, kRateWindow)["active"]) << "rated: never again";
}

}  // namespace
