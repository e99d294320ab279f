// The main menu played by the game binary headless: the settings chosen with taps survive a
// restart of the binary on the same profile, and a run's game over comes back to the main menu
// with the best score on it (tests/data/mainmenu: the main scene and the walled Woods of the
// popups fixture, where the plane goes down soon).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/BinaryRun.h"

namespace {

using kptest::Object;
using kptest::Point;
using kptest::Tap;
using nlohmann::json;

// Window points of the buttons (pixels from the top left), as the screens lay them out.
constexpr Point kSettings{462, 828};
constexpr Point kFinger{178, 410}, kParallel{362, 410};
constexpr Point kSound{178, 628}, kMusic{362, 628};
constexpr Point kStartCircle{270, 450}, kNoThanks{270, 885}, kHome{270, 668};

class MainMenu : public kptest::BinaryRun {
 protected:
  // One run of the binary on the profile: `script` for `frames` frames, the tree dumped at the
  // last frame.
  json Play(const std::string& scene, const std::string& script, long frames,
            const std::string& content = "") {
    std::string args = "--scene " + scene + " --frames " + std::to_string(frames);
    if (!content.empty()) args += " --content " + content;
    return RunHeadless(args, script, {frames - 1}).at(frames - 1);
  }
};

const std::string kPanel = "Canvas/SettingsMenu/Panel/Steering/";

TEST_F(MainMenu, TheSteeringChoiceAndTheSwitchesSurviveARestart) {
  struct Round {
    const char* what;
    std::string taps;  // after the settings open
    int controlType, soundOn, musicOn;
  } rounds[] = {
      {"parallel control, sound and music off",
       Tap(260, kParallel) + Tap(280, kSound) + Tap(300, kMusic), 2, 0, 0},
      {"finger control, the sound back on", Tap(260, kFinger) + Tap(280, kSound), 1, 1, 0},
      {"the music back on", Tap(300, kMusic), 1, 1, 1},
  };
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.what);
    Play("MainScene", Tap(200, kSettings) + r.taps, 340);
    // A fresh start of the binary on the same profile, the settings opened again.
    const json d = Play("MainScene", Tap(200, kSettings), 260);
    ASSERT_FALSE(d.is_discarded());
    const json& settings = Object(d, "Canvas/SettingsMenu")["fields"]["PlaneControlSettings"];
    EXPECT_EQ(settings["controlType"], r.controlType);
    EXPECT_EQ(settings["soundOn"], r.soundOn);
    EXPECT_EQ(settings["musicOn"], r.musicOn);
    EXPECT_EQ(settings["soundOffMark"], r.soundOn == 0);
    EXPECT_EQ(settings["musicOffMark"], r.musicOn == 0);
    const double chosen = 1, other = 0.5;
    auto alpha = [&](const char* button) {
      return Object(d, kPanel + button)["fields"]["Image"]["color"][3].get<double>();
    };
    EXPECT_NEAR(alpha("ButtonFingerControl"), r.controlType == 1 ? chosen : other, 1e-3);
    EXPECT_NEAR(alpha("ButtonParallelControl"), r.controlType == 2 ? chosen : other, 1e-3);
  }
}

TEST_F(MainMenu, AfterAGameOverTheMainMenuShowsTheBestScore) {
  struct Case {
    const char* what;
    const char* stored;  // the best score stored before the run
    bool newBest;
  } cases[] = {
      {"a new best score", "0", true},
      {"a stored best above the run's score", "100000", false},
  };
  const std::string content = std::string(KP_TEST_DATA_DIR) + "/mainmenu";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(profile);
    SetProfile(std::string("bestScore=") + c.stored);
    // Take off, go down at the first wall, NO THANKS, HOME: the doors close, the menus open.
    const json d =
        Play("Woods", Tap(5, kStartCircle) + Tap(340, kNoThanks) + Tap(380, kHome), 620, content);
    ASSERT_FALSE(d.is_discarded());
    EXPECT_EQ(d["scene"], "MainScene");
    const std::string shown = ShowProfile();
    const size_t at = shown.find("best score: ");
    ASSERT_NE(at, std::string::npos) << shown;
    const int best = std::stoi(shown.substr(at + 12));
    if (c.newBest)
      EXPECT_GT(best, 0) << "the run scored";
    else
      EXPECT_EQ(best, 100000);
    EXPECT_TRUE(Object(d, "Canvas/MainMenu/BestScore")["active"].get<bool>());
    EXPECT_EQ(Object(d, "Canvas/MainMenu/BestScore/BestScoreText")["text"], std::to_string(best));
  }
}

}  // namespace
