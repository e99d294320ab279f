// Runs started from the checkpoint pop-up, played by the game binary headless on the main scene
// of tests/data/checkpoint (a button at the bottom opens the pop-up, as the main menu's play
// button does): a start bought at stage 3 and the fresh run at stage 1. The buttons are tapped
// where a first run's tree dump shows them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "tests/e2e/BinaryRun.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using kptest::Tap;
using nlohmann::json;

class CheckpointRun : public kptest::BinaryRun {
 protected:
  // The menu scene for `frames` frames with `input`, its tree dumped after the last.
  json Play(const std::string& input, int frames) {
    return RunHeadless("--content '" + kptest::DataDir("checkpoint") +
                           "' --scene CheckpointMenu --frames " + std::to_string(frames),
                       input, {frames})
        .at(frames);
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
};

TEST_F(CheckpointRun, AStartAtStageThreeTakesFourHundredStars) {
  SetProfile("maxStage=5 stars=1000");
  std::string open = Opened();
  auto [x, y] = Middle(Play(open, 40), "Checkpoints/Checkpoint3");
  json run = Play(open + Tap(40, x, y), 320);
  std::string scene = run["scene"];
  EXPECT_NE(scene, "CheckpointMenu");
  EXPECT_NE(scene, "Woods") << "the first checkpoint start of a process draws from 2 to 7";
  EXPECT_EQ(StageText(run), "Stage 3");
  EXPECT_NE(ShowProfile().find("stars:      600\n"), std::string::npos) << ShowProfile();
}

TEST_F(CheckpointRun, PlayStartsAFreshRunAtStageOne) {
  SetProfile("maxStage=5 stars=1000");
  std::string open = Opened();
  auto [x, y] = Middle(Play(open, 40), "Window/ButtonPlay");
  json run = Play(open + Tap(40, x, y), 220);
  EXPECT_EQ(run["scene"], "Woods") << "build index 1";
  EXPECT_EQ(StageText(run), "Stage 1");
  EXPECT_NE(ShowProfile().find("stars:      1000\n"), std::string::npos);
}

}  // namespace
