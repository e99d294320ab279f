// A run of the game binary from stage 1, headless, seeded and scripted, with a strong plane (every
// gun, health and armor at level 10, written with `profile set`): it takes off, holds the finger
// down (the guns fire) and flies the real stages until the third stage scene has loaded. The
// trees it dumps show the stage cycle end to end: the pieces chain snap to snap; the waves are
// those the stage and the terrain allow; the "BossTime" banner comes once the stage's pieces
// have passed and the stage's boss takes its place above the camera; shot down, it clears the
// stage, the rig is put back and the next stage scene follows the rotation, never the scene just
// played, with the run's stage, score and stars carried over; `profile show` prints the raised
// max stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/profile/GameBinary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr long kLast = 13200;  // the third stage loads at about frame 12400
constexpr const char* kBanner = "StageBanners/BossTime/AnimationHolder";
constexpr const char* kCamera = "CameraRig/CameraHolder/Main Camera";

// A second apart, every tree of the run.
std::vector<long> DumpFrames() {
  std::vector<long> frames;
  for (long f = 60; f <= kLast; f += 60) frames.push_back(f);
  return frames;
}

struct Piece {
  std::string name;
  float x = 0, base = 0, snapX = 0, snap = 0;
};
struct Marker {
  std::string wave;  // the wave it made, without the copy suffix
  int stage = 0, terrain = 0, family = 0, lastIndex = 0;
};
struct Boss {
  std::string name;
  bool active = false, inPlace = false;
  int level = 0;
  float y = 0, z = 0;
};
// What a test reads of one tree.
struct Tree {
  long frame = 0;
  std::string scene;
  int stage = 0, passed = 0, pieces = 0, score = 0, stars = 0;
  bool cleared = false, banner = false, bossTime = false;
  float rigSpeed = 0, cameraY = 0;
  std::vector<float> rig;
  std::vector<Piece> chain;  // the chained pieces, from the bottom up
  std::vector<Marker> markers;
  std::vector<std::string> waves;
  std::optional<Boss> boss;
};

std::string Stem(std::string name) {
  if (auto at = name.find(" (copy)"); at != std::string::npos) name.erase(at);
  return name;
}

Tree Read(const fs::path& file) {
  std::ifstream in(file);
  json d = json::parse(in);
  Tree t;
  t.frame = d.at("frame");
  t.scene = d.at("scene");
  std::map<std::string, const json*> byPath;
  for (const json& o : d.at("objects")) byPath[o.at("path")] = &o;
  auto at = [&](const std::string& path) -> const json* {
    auto it = byPath.find(path);
    return it == byPath.end() ? nullptr : it->second;
  };
  for (const json& o : d.at("objects")) {
    const std::string path = o.at("path");
    const json& f = o.at("fields");
    if (path.find('/') == std::string::npos && path.rfind("EnemyWave", 0) == 0)
      t.waves.push_back(Stem(path));
    if (f.contains("SetEnemyWave")) {
      const json& m = f.at("SetEnemyWave");
      if (m.at("EnemyWave").is_object())
        t.markers.push_back({Stem(m.at("EnemyWave").at("ref")), m.at("currentStage"),
                             m.at("currentTerrainInStage"), m.at("randomLevelOfEnemy"),
                             m.at("randomNumber")});
    }
    for (const char* type : {"BossPlane", "BossShip", "BossTank"}) {
      if (!f.contains(type)) continue;
      const json& b = f.at(type);
      t.boss = Boss{Stem(path),        o.at("active"),      b.at("bossCanMove"),
                    b.at("bossLevel"), o.at("position")[1], o.at("position")[2]};
    }
    if (f.contains("MoveBg") && path.rfind("LevelGenerator/", 0) == 0 &&
        !f.at("MoveBg").at("isAvailable").get<bool>()) {
      const json* snap = at(path + "/SnapObject");
      if (snap)
        t.chain.push_back({path, o.at("position")[0], o.at("position")[1],
                           (*snap).at("position")[0], (*snap).at("position")[1]});
    }
  }
  std::sort(t.chain.begin(), t.chain.end(),
            [](const Piece& a, const Piece& b) { return a.base < b.base; });
  if (const json* g = at("LevelGenerator")) {
    const json& f = g->at("fields").at("LevelGenerator");
    t.stage = f.at("currentStage");
    t.passed = f.at("terrainsPassed");
    t.pieces = f.at("terenaUPocetku");
    t.cleared = f.at("stageCleared");
  }
  if (const json* p = at("KobbinPlaneGameplayHOLDER")) {
    const json& f = p->at("fields").at("KobbinPlane");
    t.score = f.at("score");
    t.stars = f.at("stars");
  }
  if (const json* r = at("CameraRig")) {
    t.rig = r->at("position").get<std::vector<float>>();
    t.rigSpeed = r->at("fields").at("GameManager").at("speed");
    t.bossTime = r->at("fields").at("GameManager").at("bossTime");
  }
  if (const json* c = at(kCamera)) t.cameraY = c->at("position")[1];
  if (const json* b = at(kBanner)) t.banner = b->at("fields").at("CanvasGroup").at("alpha") > 0.5;
  return t;
}

int BuildIndex(const std::string& scene) {
  std::ifstream in(fs::path(kp::DefaultContentDir()) / "build.json");
  const json scenes = json::parse(in).at("scenes");
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == scene) return static_cast<int>(i);
  return -1;
}

// The wave a marker may make on stage 1 after `t` pieces, by the game's table; `last` and
// `family` are what the marker holds when it makes no new draw (the boss's approach).
bool AllowedOnStageOne(const Marker& m) {
  auto index = [&](const std::string& prefix) {
    return m.wave.rfind(prefix, 0) == 0 ? std::stoi(m.wave.substr(prefix.size())) : -1;
  };
  const int basic = index("EnemyWaveBasic"), middle = index("EnemyWaveIntermediate");
  const int t = m.terrain;
  if (t <= 2) return basic >= 1 && basic <= 5;
  if (t <= 6) return (basic >= 2 * t && basic <= 15) || (middle >= 1 && middle <= 5);
  if (t <= 8) return (basic >= 5 && basic <= 24) || (middle >= 1 && middle <= 5);
  const std::string again = m.family == 1   ? "EnemyWaveBasic"
                            : m.family == 2 ? "EnemyWaveIntermediate"
                                            : "EnemyWaveAdvanced";
  return m.wave == again + std::to_string(m.lastIndex);
}

TEST(StageRun, AScriptedRunShootsTheBossesDownAndFliesOnThroughTheRotation) {
  const fs::path dir = fs::temp_directory_path() / ("kp-stagerun-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string profile = (dir / "profile.db").string();
  kptest::GameRun set =
      kptest::RunGame("profile set health=10 armor=10 guns=10 --profile '" + profile + "'");
  ASSERT_EQ(set.code, 0) << set.out;
  std::ofstream(dir / "input.txt") << "5 down 270 450\n6 up 270 450\n60 down 270 800\n";
  std::string args = "--headless --scene 1 --seed 3 --frames " + std::to_string(kLast) +
                     " --input '" + (dir / "input.txt").string() + "' --profile '" + profile + "'";
  const std::vector<long> frames = DumpFrames();
  for (long f : frames)
    args +=
        " --dump-tree " + std::to_string(f) + ":" + (dir / (std::to_string(f) + ".json")).string();
  kptest::GameRun run = kptest::RunGame(args);
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;

  std::vector<Tree> trees;
  for (long f : frames) trees.push_back(Read(dir / (std::to_string(f) + ".json")));
  ASSERT_EQ(trees.front().scene, "Woods");
  ASSERT_EQ(BuildIndex("Woods"), 1);

  // The stages in the order they were flown: scene, first and last tree.
  struct Stage {
    std::string scene;
    size_t first, last;
  };
  std::vector<Stage> stages;
  for (size_t i = 0; i < trees.size(); ++i)
    if (stages.empty() || trees[i].scene != stages.back().scene)
      stages.push_back({trees[i].scene, i, i});
    else
      stages.back().last = i;
  ASSERT_EQ(stages.size(), 3u) << "three stages in " << kLast << " frames";

  // Every tree: the chain's pieces meet snap to snap, one above the other.
  for (const Tree& t : trees) {
    ASSERT_GE(t.chain.size(), 1u) << "frame " << t.frame;
    for (size_t i = 1; i < t.chain.size(); ++i) {
      const Piece& below = t.chain[i - 1];
      const Piece& above = t.chain[i];
      EXPECT_NEAR(above.base, below.snap, 1e-3)
          << "frame " << t.frame << ": " << above.name << " on " << below.name;
      EXPECT_NEAR(above.x, below.snapX, 1e-3) << "frame " << t.frame << ": " << above.name;
    }
  }

  // Stage 1: the waves its table allows, and enough of them to show it.
  std::vector<std::string> seen;
  for (size_t i = stages[0].first; i <= stages[0].last; ++i)
    for (const Marker& m : trees[i].markers) {
      EXPECT_EQ(m.stage, 1);
      EXPECT_TRUE(AllowedOnStageOne(m))
          << "frame " << trees[i].frame << ": " << m.wave << " after " << m.terrain << " pieces";
      if (std::find(seen.begin(), seen.end(), m.wave) == seen.end()) seen.push_back(m.wave);
    }
  EXPECT_GE(seen.size(), 6u);
  for (size_t i = stages[0].first; i <= stages[0].last; ++i)
    for (const std::string& w : trees[i].waves)
      EXPECT_TRUE(std::find(seen.begin(), seen.end(), w) != seen.end())
          << w << " made by no marker seen";

  for (size_t s = 0; s < 2; ++s) {
    SCOPED_TRACE("stage " + std::to_string(s + 1) + " in " + stages[s].scene);
    const int stage = static_cast<int>(s) + 1;
    // The banner: not before the stage's pieces have passed, then shown.
    std::optional<size_t> banner;
    for (size_t i = stages[s].first; i <= stages[s].last && !banner; ++i) {
      const Tree& t = trees[i];
      EXPECT_EQ(t.stage, stage) << "frame " << t.frame;
      if (t.banner) {
        banner = i;
      } else if (t.passed < t.pieces) {
        EXPECT_FALSE(t.boss && t.boss->active) << "frame " << t.frame << ": called in early";
      }
    }
    ASSERT_TRUE(banner) << "no boss banner";
    EXPECT_GE(trees[*banner].passed, trees[*banner].pieces) << "frame " << trees[*banner].frame;
    EXPECT_LT(trees[*banner - 1].passed, trees[*banner - 1].pieces);
    // The stage's boss, made hidden below the view, then in place above the camera.
    const Tree& start = trees[stages[s].first];
    ASSERT_TRUE(start.boss);
    EXPECT_EQ(start.boss->name, s == 0 ? "BossPlane" : "BossShip");
    EXPECT_EQ(start.boss->level, 1);
    EXPECT_FALSE(start.boss->active);
    EXPECT_EQ(start.boss->y, -50);
    std::optional<size_t> placed;
    for (size_t i = *banner; i <= stages[s].last && !placed; ++i)
      if (trees[i].boss && trees[i].boss->inPlace) placed = i;
    ASSERT_TRUE(placed) << "the boss never took its place";
    const Tree& fight = trees[*placed];
    EXPECT_TRUE(fight.boss->active);
    EXPECT_NEAR(fight.boss->y, fight.cameraY + 7, 1e-2) << "frame " << fight.frame;
    EXPECT_EQ(fight.boss->z, s == 0 ? -19.5f : -21.0f);
    EXPECT_TRUE(fight.bossTime);
    // Shot down: the clear pays 200 a stage and the rig is put back, still and out of boss time.
    std::optional<size_t> clear;
    for (size_t i = *placed; i <= stages[s].last && !clear; ++i)
      if (trees[i].cleared) clear = i;
    ASSERT_TRUE(clear) << "the stage was never cleared";
    EXPECT_GE(trees[*clear].score, trees[*clear - 1].score + 200 * stage);
    const Tree& left = trees[stages[s].last];
    EXPECT_TRUE(left.cleared);
    EXPECT_EQ(left.rig, (std::vector<float>{0, 0, 0})) << "frame " << left.frame;
    EXPECT_EQ(left.rigSpeed, 0);
    EXPECT_FALSE(left.bossTime);
    // The next stage: the next stage number, the run's score and stars as they were.
    const Tree& next = trees[stages[s + 1].first];
    EXPECT_EQ(next.stage, stage + 1) << "frame " << next.frame;
    EXPECT_EQ(next.passed, 0);
    EXPECT_EQ(next.score, left.score) << "frames " << left.frame << " and " << next.frame;
    EXPECT_EQ(next.stars, left.stars);
    EXPECT_FALSE(next.cleared);
    EXPECT_EQ(next.rigSpeed, 4);
  }
  // The rotation: two of the scenes 2 to 7, not the same twice, never the first stage's.
  const int second = BuildIndex(stages[1].scene), third = BuildIndex(stages[2].scene);
  EXPECT_GE(second, 2);
  EXPECT_LE(second, 7);
  EXPECT_GE(third, 2);
  EXPECT_LE(third, 7);
  EXPECT_NE(third, second);

  kptest::GameRun shown = kptest::RunGame("profile show --profile '" + profile + "'");
  EXPECT_EQ(shown.code, 0) << shown.out;
  EXPECT_NE(shown.out.find("trusted max stage: 2 (\"MaxStage\" 2, shadows agree)"),
            std::string::npos)
      << shown.out;
  fs::remove_all(dir);
}

}  // namespace
