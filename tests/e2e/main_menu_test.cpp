// The main menu played by the game binary headless: the settings chosen with taps survive a
// restart of the binary on the same profile, and a run's game over comes back to the main menu
// with the best score on it (tests/data/mainmenu: the main scene and the walled Woods of the
// popups fixture, where the plane goes down soon).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Window points of the buttons (pixels from the top left), as the screens lay them out.
struct Point {
  int x, y;
};
constexpr Point kSettings{462, 828};
constexpr Point kFinger{178, 410}, kParallel{362, 410};
constexpr Point kSound{178, 628}, kMusic{362, 628};
constexpr Point kStartCircle{270, 450}, kNoThanks{270, 885}, kHome{270, 668};

std::string Tap(long frame, Point p) {
  std::ostringstream s;
  s << frame << " down " << p.x << " " << p.y << "\n"
    << frame + 1 << " up " << p.x << " " << p.y << "\n";
  return s.str();
}

class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("kp-mainmenu-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    profile = (dir / "profile.db").string();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  std::string Game(const std::string& args) {
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + KP_GAME_BINARY +
                      " " + args + " >" + (dir / "out.txt").string() + " 2>" +
                      (dir / "err.txt").string();
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << cmd << "\n" << Read(dir / "err.txt");
    return Read(dir / "out.txt");
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // One run of the binary on the profile: `script` for `frames` frames, the tree dumped at the
  // last frame.
  json Play(const std::string& scene, const std::string& script, long frames,
            const std::string& content = "") {
    std::ofstream(dir / "input.txt") << script;
    const fs::path dump = dir / "dump.json";
    fs::remove(dump);
    std::string args = "--headless --scene " + scene + " --profile " + profile + " --frames " +
                       std::to_string(frames) + " --input " + (dir / "input.txt").string() +
                       " --dump-tree " + std::to_string(frames - 1) + ":" + dump.string();
    if (!content.empty()) args += " --content " + content;
    Game(args);
    std::ifstream in(dump);
    return json::parse(in, nullptr, false);
  }

  fs::path dir;
  std::string profile;
};

const json& Object(const json& dump, const std::string& path) {
  static const json none;
  if (dump.is_discarded()) return none;
  for (const json& o : dump.at("objects"))
    if (o.at("path") == path) return o;
  ADD_FAILURE() << "no " << path << " at frame " << dump.at("frame");
  return none;
}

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
    fs::remove(profile);
    Game(std::string("profile set bestScore=") + c.stored + " --profile " + profile);
    // Take off, go down at the first wall, NO THANKS, HOME: the doors close, the menus open.
    const json d =
        Play("Woods", Tap(5, kStartCircle) + Tap(340, kNoThanks) + Tap(380, kHome), 620, content);
    ASSERT_FALSE(d.is_discarded());
    EXPECT_EQ(d["scene"], "MainScene");
    const std::string shown = Game("profile show --profile " + profile);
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
