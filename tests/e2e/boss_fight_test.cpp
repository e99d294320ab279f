// The stages' bosses fought through the game binary, headless, seeded and scripted, with a strong
// plane (every gun, health and armor at level 10, written with `profile set`), from the stage
// that holds each kind at each level (the bomber on stages 1, 4 and 7, the gunboat on stages 2, 5
// and 8, the tank on stages 3, 6 and 9, at levels 1, 2 and 3; a boss that outguns the scripted
// plane, which never moves out of a beam or a burst, is read until the plane falls, for its level,
// parts and weapon). The trees it dumps show the fight: the boss of its kind and level with its
// main gun's particular weapon, its parts falling wave by wave, each fall paying stars and taking
// the boss bar down, the last the main gun; the stage clears and the next stage scene loads;
// `profile show` prints the raised max stage and the stars the run saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/profile/GameBinary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr long kStep = 30;
constexpr const char* kStars = "Canvas/ResumeOverlay/HUD/StarsHud/StarsText";
// Every weapon part kind of the three bosses.
const std::vector<std::string> kPartTypes = {
    "SmallWingTurret", "WingTurret",       "WingLaserGun",  "TailGun",          "MainGun",
    "BottomTurret",    "BottomLaserGun",   "TopTurret",     "MiddleTurret",     "MiddleLaserGun",
    "ShipMainGun",     "BottomTurretTank", "TopTurretTank", "MiddleTurretTank", "LaserGunTank",
    "CannonTank",      "TankMainGun"};
const std::vector<std::string> kVehicles = {"BossPlane", "BossShip", "BossTank"};

// What a test reads of one tree.
struct Fight {
  long frame = 0;
  std::string scene;
  bool boss = false;
  int level = 0, health = 0, healthStart = 0, parts = 0, fallen = 0, stars = -1;
  int planeHealth = 0;
  float fill = 1;
  std::string weapon, kind;
};

Fight Read(const fs::path& file, long frame) {
  std::ifstream in(file);
  json d = json::parse(in);
  Fight t;
  t.frame = frame;
  t.scene = d.at("scene");
  for (const json& o : d.at("objects")) {
    const std::string path = o.at("path");
    const json& f = o.at("fields");
    if (path.size() > 3 && path.find(kStars) == 0)
      t.stars = std::stoi(o.at("text").get<std::string>());
    for (const std::string& kind : kVehicles) {
      if (!f.contains(kind)) continue;
      const json& b = f.at(kind);
      t.boss = true;
      t.kind = kind;
      t.level = b.at("bossLevel");
      t.health = b.at("health");
      t.healthStart = b.at("healthStart");
      t.fill = b.at("healthFillRate");
    }
    if (f.contains("KobbinPlane")) t.planeHealth = f.at("KobbinPlane").at("health");
    if (f.contains("MainGunFireEvent")) t.weapon = f.at("MainGunFireEvent").at("uniqueWeapon");
    for (const std::string& type : kPartTypes)
      if (f.contains(type)) {
        ++t.parts;
        t.fallen += f.at(type).at("health").get<int>() <= 0 ? 1 : 0;
      }
  }
  return t;
}

struct Case {
  const char* kind;
  int stage, level, parts;
  const char* weapon;
  bool beaten;  // the scripted plane shoots it down (a level-3 boss may outgun it)
  long frames;
};

// One fight a case, so that the three long runs of the binary can go side by side.
class BossFight : public ::testing::TestWithParam<Case> {};

TEST_P(BossFight, TheBossOfItsStageAndLevelFallsPartByPartPaysItsStarsAndTheNextStageLoads) {
  {
    const Case& c = GetParam();
    const std::string shown = "stage " + std::to_string(c.stage);
    const fs::path dir = fs::temp_directory_path() / ("kp-bossfight-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(c.stage));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string profile = (dir / "profile.db").string();
    ASSERT_EQ(
        kptest::RunGame("profile set health=10 armor=10 guns=10 --profile '" + profile + "'").code,
        0);
    std::ofstream(dir / "input.txt") << "5 down 270 450\n6 up 270 450\n60 down 270 800\n";
    std::string args = "--headless --scene 1 --stage " + std::to_string(c.stage) +
                       " --seed 3 --frames " + std::to_string(c.frames) + " --input '" +
                       (dir / "input.txt").string() + "' --profile '" + profile + "'";
    // The dumps keep what the test reads: the boss, its parts, its gun and the star counter.
    args += std::string(" --dump-only KobbinPlane,MainGunFireEvent,") + kStars;
    for (const std::string& type : kVehicles) args += "," + type;
    for (const std::string& type : kPartTypes) args += "," + type;
    for (long f = kStep; f <= c.frames; f += kStep)
      args += " --dump-tree " + std::to_string(f) + ":" +
              (dir / (std::to_string(f) + ".json")).string();
    kptest::GameRun run = kptest::RunGame(args);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
    // Nothing of the boss complains (the stages' own wave gaps are theirs).
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("warning") == std::string::npos) continue;
      EXPECT_NE(line.find("SetEnemyWave: no wave"), std::string::npos) << shown << ": " << line;
    }

    std::vector<Fight> trees;
    for (long f = kStep; f <= c.frames; f += kStep)
      trees.push_back(Read(dir / (std::to_string(f) + ".json"), f));
    const std::string first = trees.front().scene;
    const Fight* armed = nullptr;  // the first tree with the boss's health reckoned
    int fallen = 0, health = 0, steps = 0, falls = 0, paidFalls = 0;
    float fill = 1;
    long nextScene = 0;
    for (size_t i = 0; i < trees.size(); ++i) {
      const Fight& t = trees[i];
      if (t.scene != first) {
        nextScene = t.frame;
        break;
      }
      if (!t.boss || t.healthStart == 0) continue;
      if (!armed) {
        armed = &t;
        EXPECT_EQ(t.kind, c.kind) << shown;
        EXPECT_EQ(t.level, c.level) << shown;
        EXPECT_EQ(t.parts, c.parts) << shown;
        EXPECT_EQ(t.weapon, c.weapon) << shown;
        EXPECT_EQ(t.fallen, 0) << shown;
        health = t.health;
        fill = t.fill;
      }
      EXPECT_LE(t.health, health) << shown << " at " << t.frame << ": the boss healed";
      EXPECT_LE(t.fill, fill + 1e-6f) << shown << " at " << t.frame << ": the bar rose";
      if (t.fallen > fallen) {
        ++steps;
        EXPECT_LT(t.fill, fill) << shown << " at " << t.frame << ": a part fell, the bar stood";
      }
      // Its shower lands on the plane's counter within four seconds (a fallen plane, or the end
      // of the run, picks none up).
      if (t.fallen > fallen && t.planeHealth > 0 && t.frame + 240 <= trees.back().frame) {
        ++falls;
        for (size_t j = i; j < trees.size() && trees[j].frame <= t.frame + 240; ++j)
          if (trees[j].stars > trees[i - 1].stars) {
            ++paidFalls;
            break;
          }
      }
      fallen = std::max(fallen, t.fallen);
      health = t.health;
      fill = t.fill;
    }
    ASSERT_NE(armed, nullptr) << shown << ": the boss never came";
    EXPECT_EQ(paidFalls, falls) << shown << ": a fall paid no stars";
    if (!c.beaten) {
      EXPECT_LT(health, armed->health) << shown << ": the plane's shots never landed";
      fs::remove_all(dir);
      return;
    }
    EXPECT_EQ(fallen, c.parts) << shown << ": not every part fell";
    EXPECT_GE(steps, 3) << shown << ": the parts fell in fewer steps than the waves";
    EXPECT_EQ(health, 0) << shown;
    EXPECT_GT(nextScene, 0) << shown << ": the next stage scene never loaded";

    kptest::GameRun show = kptest::RunGame("profile show --profile '" + profile + "'");
    ASSERT_EQ(show.code, 0) << show.out;
    // The max stage is raised to at least the stage cleared.
    const size_t max = show.out.find("trusted max stage: ");
    ASSERT_NE(max, std::string::npos) << show.out;
    const int reached = std::stoi(show.out.substr(max + 19));
    EXPECT_GE(reached, std::max(2, c.stage)) << shown << ": " << show.out;
    EXPECT_NE(show.out.find("(\"MaxStage\" " + std::to_string(reached)), std::string::npos)
        << show.out;
    const size_t at = show.out.find("stars:");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(std::stoi(show.out.substr(at + 6)), 0) << show.out;
    fs::remove_all(dir);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BossFight,
    ::testing::Values(
        // Stage 1 raises the max stage to 2 only with the clear of stage 2, the gunboat's.
        Case{"BossPlane", 1, 1, 5, "BossWeapon/PlaneUniqueWeapon1_Waves", true, 13200},
        // From level 2 the bomber's beams burn a plane that never leaves them.
        Case{"BossPlane", 4, 2, 8, "BossWeapon/PlaneUniqueWeapon2_Rockets", false, 4800},
        Case{"BossPlane", 7, 3, 12, "BossWeapon/PlaneUniqueWeapon7_FourLasersReversible", false,
             5400},
        Case{"BossShip", 2, 1, 5, "BossWeapon/PlaneUniqueWeapon1_Waves", true, 7620},
        Case{"BossShip", 5, 2, 8, "BossWeapon/PlaneUniqueWeapon5_Bombs", false, 4800},
        Case{"BossShip", 8, 3, 10, "BossWeapon/PlaneUniqueWeapon3_FourLasers", false, 4500},
        Case{"BossTank", 3, 1, 6, "BossWeapon/PlaneUniqueWeapon1_Waves", true, 5910},
        Case{"BossTank", 6, 2, 8, "BossWeapon/PlaneUniqueWeapon5_Bombs", true, 5670},
        Case{"BossTank", 9, 3, 10, "BossWeapon/PlaneUniqueWeapon6_Blades", false, 4200}),
    [](const ::testing::TestParamInfo<Case>& info) {
      return "stage" + std::to_string(info.param.stage);
    });

}  // namespace
