// Runs started from the checkpoint pop-up, played by the game binary headless on the main scene
// of tests/data/checkpoint (a button at the bottom opens the pop-up, as the main menu's play
// button does): a start bought at stage 3 and the fresh run at stage 1. The buttons are tapped
// where a first run's tree dump shows them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/engine/EngineTestSupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class CheckpointRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("kp-checkpoint-" + std::to_string(::getpid()) + "-" +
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
  // The menu scene for `frames` frames with `input`, its tree dumped after the last.
  json Play(const std::string& input, int frames) {
    fs::path script = dir / "input.txt", dump = dir / "tree.json";
    std::ofstream(script) << input;
    Game("--headless --content '" + kptest::DataDir("checkpoint") +
         "' --scene CheckpointMenu --profile " + profile + " --frames " + std::to_string(frames) +
         " --input " + script.string() + " --dump-tree " + std::to_string(frames) + ":" +
         dump.string());
    return json::parse(Read(dump));
  }
  static std::string Tap(int frame, int x, int y) {
    return std::to_string(frame) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 1) + " up " + std::to_string(x) + " " + std::to_string(y) + "\n";
  }
  // The middle of the object whose path ends with `end`, in window pixels from the top left.
  static std::pair<int, int> Middle(const json& tree, const std::string& end) {
    for (const json& o : tree["objects"]) {
      std::string path = o["path"];
      if (path.size() >= end.size() &&
          path.compare(path.size() - end.size(), end.size(), end) == 0 && o.contains("screen")) {
        const json& r = o["screen"];
        return {r["x"].get<int>() + r["w"].get<int>() / 2,
                r["y"].get<int>() + r["h"].get<int>() / 2};
      }
    }
    ADD_FAILURE() << "no " << end << " on screen";
    return {0, 0};
  }
  // The text the slow-time screen shows for the stage.
  static std::string StageText(const json& tree) {
    for (const json& o : tree["objects"]) {
      std::string path = o["path"];
      if (path.find("SlowTimeScreen") != std::string::npos && o.contains("text") &&
          path.size() >= 9 && path.compare(path.size() - 9, 9, "StageText") == 0)
        return o["text"];
    }
    return "(none)";
  }
  std::string Opened() {
    json tree = Play(Tap(10, 270, 840), 40);
    auto [x, y] = Middle(tree, "OpenCheckpoints");
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(270, 840)) << "the opening button moved";
    return Tap(10, 270, 840);
  }

  fs::path dir;
  std::string profile;
};

TEST_F(CheckpointRun, AStartAtStageThreeTakesFourHundredStars) {
  Game("profile set maxStage=5 stars=1000 --profile " + profile);
  std::string open = Opened();
  auto [x, y] = Middle(Play(open, 40), "Checkpoints/Checkpoint3");
  json run = Play(open + Tap(40, x, y), 320);
  std::string scene = run["scene"];
  EXPECT_NE(scene, "CheckpointMenu");
  EXPECT_NE(scene, "Woods") << "the first checkpoint start of a process draws from 2 to 7";
  EXPECT_EQ(StageText(run), "Stage 3");
  EXPECT_NE(Game("profile show --profile " + profile).find("stars:      600\n"), std::string::npos)
      << Game("profile show --profile " + profile);
}

TEST_F(CheckpointRun, PlayStartsAFreshRunAtStageOne) {
  Game("profile set maxStage=5 stars=1000 --profile " + profile);
  std::string open = Opened();
  auto [x, y] = Middle(Play(open, 40), "Window/ButtonPlay");
  json run = Play(open + Tap(40, x, y), 220);
  EXPECT_EQ(run["scene"], "Woods") << "build index 1";
  EXPECT_EQ(StageText(run), "Stage 1");
  EXPECT_NE(Game("profile show --profile " + profile).find("stars:      1000\n"),
            std::string::npos);
}

}  // namespace
