// A run through a stage change, twice, by the game binary headless: the same seed and input
// script give the same trees frame for frame, before, across and after the load of the next
// stage scene. The first stage (tests/data/stagechange) is the Woods chain whose generator clears
// it after five seconds of flight and moves on as a beaten boss would have it do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/EngineTestSupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Before the clear (5 s), while the next stage is on its way (2 s, the curtain, 2 s more), the
// frames about the load (about frame 546), and the next stage flying by itself.
const std::vector<long> kFrames = {120, 300, 500, 540, 545, 546, 547, 550, 560, 620, 800, 1100};
constexpr long kLast = 1100;

// Take off, then keep the finger down (the guns fire, time runs at full speed) and sweep it left
// and right across the lower half.
std::string Script() {
  std::ostringstream s;
  s << "5 down 270 450\n6 up 270 450\n60 down 270 700\n";
  for (long f = 64, i = 0; f < kLast; f += 4, ++i) {
    long phase = i % 40;
    long x = 270 + (phase < 20 ? phase : 40 - phase) * 7 - 70;
    s << f << " move " << x << " 700\n";
  }
  return s.str();
}

json Read(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// One run in its own folder, with its own fresh profile (a stage clear writes to it).
std::map<long, json> RunOnce(const fs::path& dir, unsigned seed) {
  fs::create_directories(dir);
  std::ofstream(dir / "input.txt") << Script();
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + KP_GAME_BINARY +
                    " --headless --content '" + kptest::DataDir("stagechange") +
                    "' --scene 1 --seed " + std::to_string(seed) + " --frames " +
                    std::to_string(kLast) + " --input '" + (dir / "input.txt").string() +
                    "' --profile '" + (dir / "profile.db").string() + "'";
  for (long f : kFrames)
    cmd +=
        " --dump-tree " + std::to_string(f) + ":" + (dir / (std::to_string(f) + ".json")).string();
  cmd += " >" + (dir / "out.txt").string() + " 2>&1";
  int rc = std::system(cmd.c_str());
  std::map<long, json> dumps;
  if (rc != 0) {
    std::ifstream out(dir / "out.txt");
    std::stringstream s;
    s << out.rdbuf();
    ADD_FAILURE() << cmd << " exited with " << rc << ":\n" << s.str();
    return dumps;
  }
  for (long f : kFrames) dumps[f] = Read(dir / (std::to_string(f) + ".json"));
  return dumps;
}

int BuildIndex(const std::string& scene) {
  json build = Read(fs::path(kptest::DataDir("stagechange")) / "build.json");
  const json& scenes = build.at("scenes");
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == scene) return static_cast<int>(i);
  return -1;
}

float RigY(const json& tree) {
  for (const json& o : tree.at("objects"))
    if (o.at("path") == "CameraRig") return o.at("position")[1].get<float>();
  ADD_FAILURE() << "no camera rig in the tree of frame " << tree.at("frame");
  return 0;
}

// The first difference between two trees, named by the object's path, for the failure message.
std::string FirstDifference(const json& a, const json& b) {
  if (a.at("scene") != b.at("scene"))
    return "scene " + a.at("scene").dump() + " / " + b.at("scene").dump();
  const json& oa = a.at("objects");
  const json& ob = b.at("objects");
  if (oa.size() != ob.size())
    return std::to_string(oa.size()) + " / " + std::to_string(ob.size()) + " objects";
  for (size_t i = 0; i < oa.size(); ++i)
    if (oa[i] != ob[i])
      return oa[i].value("path", "?") + ":\n" + oa[i].dump() + "\n" + ob[i].dump();
  return "the frame or time scale";
}

TEST(StageChangeRun, TheSameSeedAndScriptGiveTheSameTreesFrameForFrameAcrossTheLoad) {
  fs::path root = fs::temp_directory_path() / ("kp-stagechange-" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::map<long, json> first = RunOnce(root / "a", 7);
  std::map<long, json> second = RunOnce(root / "b", 7);
  ASSERT_EQ(first.size(), kFrames.size());
  ASSERT_EQ(second.size(), kFrames.size());

  // The run did change its stage: another gameplay scene, not the one it left.
  std::string before = first.at(kFrames.front()).at("scene");
  std::string after = first.at(kLast).at("scene");
  EXPECT_EQ(BuildIndex(before), 1);
  int next = BuildIndex(after);
  EXPECT_GE(next, 2) << after;
  EXPECT_LE(next, 7) << after;
  std::string loadedAt;
  int dumpsBefore = 0;
  for (long f : kFrames) {
    if (first.at(f).at("scene") == before) ++dumpsBefore;
    if (loadedAt.empty() && first.at(f).at("scene") == after) loadedAt = std::to_string(f);
  }
  // Several trees on each side of the load.
  EXPECT_GE(dumpsBefore, 4);
  EXPECT_LE(dumpsBefore, static_cast<int>(kFrames.size()) - 4);
  // The next stage starts by itself and flies on: its trees are of a live stage.
  EXPECT_GT(RigY(first.at(kLast)), RigY(first.at(800)) + 10);

  for (long f : kFrames) {
    SCOPED_TRACE("frame " + std::to_string(f) + " (the next stage is there from frame " + loadedAt +
                 ")");
    EXPECT_EQ(first.at(f).at("frame"), f);
    EXPECT_TRUE(first.at(f) == second.at(f)) << FirstDifference(first.at(f), second.at(f));
  }
  fs::remove_all(root);
}

}  // namespace
