// The end of a run, played by the game binary headless on "Woods" with two walls of enemy fire
// across the flight path (tests/data/popups): the first death offers the second chance, the
// second ends the run; the profile tells what was saved. Then the ways out: a fresh run, the
// main scene, the back key.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/BinaryRun.h"

namespace {

using kptest::Object;
using kptest::Point;
using kptest::Tap;
using nlohmann::json;

// Window points of the buttons (pixels from the top left), as the screens lay them out.
constexpr Point kStartCircle{270, 450};
constexpr Point kRevive{270, 600}, kNoThanks{270, 885};
constexpr Point kPlayAgain{270, 568}, kHome{270, 668};
constexpr Point kLeave{270, 630}, kYes{182, 558}, kNo{358, 558};

std::string Back(long frame) { return std::to_string(frame) + " back\n"; }

// The first wall is met about 280 frames after take-off, the second (after a second chance
// bought at 380) about 370 frames after the revival.
const std::string kTakeOff = Tap(5, kStartCircle);

class EndOfRun : public kptest::BinaryRun {
 protected:
  // Plays `script` on the walled Woods for `frames` frames, dumping the tree after each of `at`.
  std::map<long, json> Play(const std::string& script, const std::vector<long>& at, long frames,
                            std::string* err = nullptr) {
    return RunHeadless("--content " + std::string(KP_TEST_DATA_DIR) +
                           "/popups --scene Woods --frames " + std::to_string(frames),
                       script, at, err);
  }
};

bool Active(const json& dump, const std::string& path) {
  const json& o = Object(dump, path);
  return !o.is_null() && o.at("active").get<bool>();
}

json Plane(const json& dump, const char* value) {
  return Object(dump, "KobbinPlaneGameplayHOLDER")["fields"]["KobbinPlane"][value];
}

json PopUps(const json& dump, const char* value) {
  return Object(dump, "Canvas")["fields"]["PopUpHandler"][value];
}

std::string Text(const json& dump, const std::string& path) {
  return Object(dump, path)["fields"]["Text"]["text"].get<std::string>();
}

const std::string kKeepPlaying = "Canvas/KeepPlayingPopUp";
const std::string kKeepHolder =
    "Canvas/KeepPlayingPopUp/AnimationHolder/PopUpHolder/AnimationHolder";
const std::string kKeepPanel = kKeepHolder + "/Panel";
const std::string kGameOver = "Canvas/GameOverPopUp";
const std::string kStamp =
    "Canvas/GameOverPopUp/Panel/HighScoreHolder/AnimationHolder/HighScoreStamp";

TEST_F(EndOfRun, ASecondChanceBoughtThenGameOverSavesTheRunAndPlayAgainStartsAfresh) {
  SetProfile("stars=100");
  const std::string script =
      kTakeOff + Tap(380, kRevive) + Tap(820, kPlayAgain) + Tap(975, kStartCircle);
  auto d = Play(script, {330, 400, 800, 960, 1300}, 1300);
  ASSERT_EQ(d.size(), 5u);

  // The first death: the keep-playing screen with the price of stage 1 and the stars held.
  const json& keep = d[330];
  EXPECT_EQ(Plane(keep, "health"), 0);
  EXPECT_EQ(Plane(keep, "numberOfKills"), 1);
  EXPECT_TRUE(Active(keep, kKeepPlaying));
  EXPECT_FALSE(Active(keep, kGameOver));
  EXPECT_EQ(PopUps(keep, "popupType"), 3);
  EXPECT_EQ(Text(keep, kKeepPanel + "/PayButton/StarsNumberTextKeepPlaying"), "50");
  const int starsAtDeath = Plane(keep, "stars").get<int>();
  EXPECT_GE(starsAtDeath, 100);
  EXPECT_EQ(Text(keep, kKeepPanel + "/CurrentStarsHolder/Counter/CurrentStarsTextKeep"),
            std::to_string(starsAtDeath));
  EXPECT_FALSE(Active(keep, kKeepHolder + "/Or")) << "no video layer: the offer stays hidden";

  // Bought: full health, the price taken, back in flight.
  const json& revived = d[400];
  EXPECT_EQ(Plane(revived, "health"), Plane(revived, "healthStart"));
  EXPECT_EQ(Plane(revived, "health"), 1000);
  EXPECT_EQ(Plane(revived, "stars"), starsAtDeath - 50);
  EXPECT_EQ(PopUps(revived, "popupType"), 0);
  EXPECT_FALSE(Active(revived, kKeepPlaying));

  // The second death goes straight to game over, a new best score (the stored one is not above).
  const json& over = d[800];
  EXPECT_EQ(Plane(over, "health"), 0);
  EXPECT_EQ(Plane(over, "numberOfKills"), 2);
  EXPECT_TRUE(Active(over, kGameOver));
  EXPECT_FALSE(Active(over, kKeepPlaying));
  EXPECT_EQ(PopUps(over, "popupType"), 4);
  const int score = Plane(over, "score").get<int>(), stars = Plane(over, "stars").get<int>();
  EXPECT_EQ(Text(over, kGameOver + "/Panel/GameOverScoreText"), std::to_string(score));
  EXPECT_EQ(Plane(over, "highScore"), score);
  EXPECT_TRUE(Active(over, kStamp));

  // PLAY AGAIN: Woods afresh, waiting on its start circle with the saved purse.
  const json& again = d[960];
  EXPECT_EQ(again["scene"], "Woods");
  EXPECT_EQ(Plane(again, "numberOfKills"), 0);
  EXPECT_EQ(Plane(again, "health"), 1000);
  EXPECT_EQ(Plane(again, "stars"), stars);
  EXPECT_EQ(PopUps(again, "popupType"), 5);
  EXPECT_FALSE(PopUps(again, "gameStarted").get<bool>());
  EXPECT_FALSE(Active(again, kGameOver));
  // ... where the first death offers a second chance again.
  EXPECT_TRUE(Active(d[1300], kKeepPlaying));
  EXPECT_EQ(Plane(d[1300], "numberOfKills"), 1);

  std::string shown = ShowProfile();
  EXPECT_NE(shown.find("stars:      " + std::to_string(stars) + "\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("best score: " + std::to_string(score) + "\n"), std::string::npos) << shown;
}

// Too few stars: REVIVE answers with its animation and changes nothing; NO THANKS ends the run,
// and a stored best above the score keeps its value with no stamp.
TEST_F(EndOfRun, TooFewStarsThenNoThanksKeepsTheStoredBest) {
  SetProfile("stars=30 bestScore=500");
  const std::string script = kTakeOff + Tap(340, kRevive) + Tap(380, kNoThanks);
  auto d = Play(script, {360, 420}, 420);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_TRUE(Active(d[360], kKeepPlaying));
  EXPECT_EQ(Plane(d[360], "stars"), 30);
  EXPECT_EQ(Plane(d[360], "health"), 0);
  EXPECT_EQ(PopUps(d[360], "popupType"), 3);
  EXPECT_TRUE(Active(d[420], kGameOver));
  EXPECT_EQ(PopUps(d[420], "popupType"), 4);
  EXPECT_EQ(Plane(d[420], "numberOfKills"), 1);
  EXPECT_EQ(Plane(d[420], "highScore"), 500);
  EXPECT_FALSE(Active(d[420], kStamp));
  std::string shown = ShowProfile();
  EXPECT_NE(shown.find("stars:      30\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("best score: 500\n"), std::string::npos) << shown;
}

// The ways out of a run to the main scene, each behind the closing doors.
TEST_F(EndOfRun, LeavingOpensTheMainScene) {
  struct Case {
    const char* what;
    std::string script;
    long leftAt;  // the frame of the last step out
    int interstitials;
  };
  const Case cases[] = {
      {"pause, leave, yes", kTakeOff + Back(60) + Tap(80, kLeave) + Tap(120, kYes), 121, 0},
      {"HOME on the game-over screen", kTakeOff + Tap(340, kNoThanks) + Tap(380, kHome), 381, 0},
      {"back key on keep playing, then on game over", kTakeOff + Back(330) + Back(380), 380, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetProfile("stars=0");
    std::string err;
    long menus = c.leftAt + 130;
    auto d = Play(c.script, {c.leftAt + 100, menus}, menus, &err);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[c.leftAt + 100]["scene"], "Woods") << "the doors close for two seconds first";
    const json& doors = Object(d[c.leftAt + 100],
                               "CameraRig/CameraHolder/GUICamera/LoadingHolder 1/Doors/DoorLeft");
    EXPECT_NEAR(doors["position"][0].get<double>(), -4.5, 1e-3) << "the doors cover the screen";
    EXPECT_EQ(d[menus]["scene"], "MainScene");
    EXPECT_TRUE(Object(d[menus], "Canvas")["fields"].contains("MenuManager"));
    EXPECT_EQ(err.find("not built yet"), std::string::npos) << err;
    auto count = [&](const std::string& s) {
      size_t n = 0;
      for (size_t at = err.find(s); at != std::string::npos; at = err.find(s, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("interstitial skipped"), static_cast<size_t>(c.interstitials)) << err;
  }
}

// NO on the confirmation returns to the pause screen.
TEST_F(EndOfRun, NoOnTheConfirmationReturnsToThePauseScreen) {
  SetProfile("stars=0");
  auto d = Play(kTakeOff + Back(60) + Tap(80, kLeave) + Tap(120, kNo), {100, 160}, 160);
  ASSERT_EQ(d.size(), 2u);
  const std::string content =
      "Canvas/PausePopUp/AnimationHolder/PopUpHolderConfirmationMessage/AnimationHolder/Content";
  EXPECT_EQ(PopUps(d[100], "popupType"), 5);
  EXPECT_TRUE(Active(d[100], content));
  EXPECT_EQ(PopUps(d[160], "popupType"), 2);
  EXPECT_FALSE(Active(d[160], content));
  EXPECT_TRUE(Active(d[160], "Canvas/PausePopUp"));
  EXPECT_EQ(d[160]["timeScale"], 0.0);
  EXPECT_EQ(d[160]["scene"], "Woods");
}

}  // namespace
