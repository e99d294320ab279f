// The binary's "--stage N": a run that starts at stage N as a checkpoint start would, in a stage
// scene of the checkpoint starts' shuffle (or the one --scene names), with the stage's boss
// made hidden at the level of the checkpoint table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/engine/EngineTestSupport.h"
#include "tests/profile/GameBinary.h"

namespace {

using nlohmann::json;

struct Start {
  std::string scene, stageLabel, boss;
  int stage = 0, bossLevel = 0;
  bool bossActive = true;
};

Start Read(const std::string& file) {
  std::ifstream in(file);
  json d = json::parse(in);
  Start s;
  s.scene = d.at("scene");
  // The boss is the object the level generator made for the stage, whatever its kind.
  for (const json& o : d.at("objects")) {
    const std::string path = o.at("path");
    const json& f = o.at("fields");
    if (path == "LevelGenerator") {
      s.stage = f.at("LevelGenerator").at("currentStage");
      const json& boss = f.at("LevelGenerator").at("currentBoss");
      if (boss.is_object()) s.boss = boss.at("ref");
    }
    if (path.size() > 10 && path.rfind("/StageText") == path.size() - 10 &&
        path.find("SlowTimeScreen") != std::string::npos)
      s.stageLabel = o.at("text");
  }
  for (const json& o : d.at("objects")) {
    if (s.boss.empty() || o.at("path") != s.boss) continue;
    s.bossActive = o.at("active");
    for (const auto& [type, fields] : o.at("fields").items())
      if (fields.contains("bossLevel")) s.bossLevel = fields.at("bossLevel");
  }
  return s;
}

}  // namespace

TEST(StageStart, ARunStartsAtTheStageWithItsBossAtTheCheckpointTablesLevel) {
  struct Case {
    const char* args;
    int stage;
    const char* boss;
    int level;
    const char* scene;  // null: any stage scene of the shuffle (build indices 2 to 7)
  };
  const Case cases[] = {
      {"--stage 2", 2, "BossShip (copy)", 1, nullptr},
      {"--stage 3 --seed 5", 3, "BossTank (copy)", 1, nullptr},
      {"--stage 7", 7, "BossPlane (copy)", 3, nullptr},
      {"--stage 2 --scene Woods", 2, "BossShip (copy)", 1, "Woods"},
  };
  kptest::TempDir dir;
  std::ifstream build(std::filesystem::path(KP_CONTENT_DIR) / "build.json");
  json scenes = json::parse(build).at("scenes");
  for (const Case& c : cases) {
    std::string dump = dir.File("start.json");
    kptest::GameRun run = kptest::RunGame(std::string("--headless ") + c.args +
                                          " --frames 90 --dump-tree 90:" + dump);
    ASSERT_EQ(run.code, 0) << c.args << ": " << run.out;
    Start s = Read(dump);
    if (c.scene) {
      EXPECT_EQ(s.scene, c.scene) << c.args;
    } else {
      bool shuffled = false;
      for (int i = 2; i <= 7; ++i) shuffled |= scenes[static_cast<size_t>(i)] == s.scene;
      EXPECT_TRUE(shuffled) << c.args << ": " << s.scene;
    }
    EXPECT_EQ(s.stage, c.stage) << c.args;
    EXPECT_EQ(s.stageLabel, "Stage " + std::to_string(c.stage)) << c.args;
    EXPECT_EQ(s.boss, c.boss) << c.args;
    EXPECT_EQ(s.bossLevel, c.level) << c.args;
    EXPECT_FALSE(s.bossActive) << c.args << ": the boss waits hidden until it is called";
  }
}

TEST(StageStart, AStageOutsideOneToNineThousandNineHundredNinetyNineIsRefused) {
  for (const char* bad : {"0", "10000", "-3", "two", "\"\""}) {
    kptest::GameRun run = kptest::RunGame(std::string("--headless --frames 1 --stage ") + bad);
    EXPECT_EQ(run.code, 2) << bad;
    EXPECT_NE(run.out.find("--stage"), std::string::npos) << run.out;
  }
}
