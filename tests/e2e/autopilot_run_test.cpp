// The autopilot (`--autopilot`) flying the game binary headless. On the walled Woods of
// tests/data/popups, where the first wall of fire brings the plane down, it presses through the
// end of a run as a player would: the second chance when the stars pay for it, else NO THANKS,
// the game-over report and PLAY AGAIN, and the start circle of the fresh run. From stage 1 with
// a strong plane (health, armor and guns at level 10) it fights the bosses of stages 1 and 2 and
// reaches stage 3; its figures (stage, score, deaths) are printed.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/BinaryRun.h"

namespace {

using nlohmann::json;

// What a test reads of one tree.
struct Tree {
  long frame = 0;
  std::string scene;
  int stage = 0, score = 0, stars = 0, deaths = 0, health = 0, popup = 0;
  bool flying = false, cleared = false, bossTime = false;
  // The stage's boss: its vehicle's component and name, present in the tree.
  std::string bossKind, bossName;
  bool bossActive = false;
};

Tree Read(const json& d) {
  Tree t;
  t.frame = d.at("frame");
  t.scene = d.at("scene");
  for (const json& o : d.at("objects")) {
    const std::string path = o.at("path");
    const json& f = o.at("fields");
    if (path == "KobbinPlaneGameplayHOLDER") {
      t.score = f.at("KobbinPlane").at("score");
      t.stars = f.at("KobbinPlane").at("stars");
      t.deaths = f.at("KobbinPlane").at("numberOfKills");
      t.health = f.at("KobbinPlane").at("health");
      t.flying = f.at("PlaneManager").at("gameActive");
    } else if (path == "LevelGenerator") {
      t.stage = f.at("LevelGenerator").at("currentStage");
      t.cleared = f.at("LevelGenerator").at("stageCleared");
    } else if (path == "Canvas" && f.contains("PopUpHandler")) {
      t.popup = f.at("PopUpHandler").at("popupType");
    } else if (path == "CameraRig") {
      t.bossTime = f.at("GameManager").at("bossTime");
    }
    for (const char* kind : {"BossPlane", "BossShip", "BossTank"})
      if (f.contains(kind) && path.find('/') == std::string::npos) {
        t.bossKind = kind;
        t.bossName = path;
        t.bossActive = o.at("active");
      }
  }
  return t;
}

class Autopilot : public kptest::BinaryRun {
 protected:
  // A headless autopilot run with `args`, the tree read after each of `at`.
  std::vector<Tree> Fly(const std::string& args, const std::vector<long>& at,
                        std::string* err = nullptr) {
    std::string line = "--headless --autopilot --profile " + profile + " " + args;
    for (long f : at)
      line += " --dump-tree " + std::to_string(f) + ":" +
              (dir / (std::to_string(f) + ".json")).string();
    Game(line, err);
    std::vector<Tree> trees;
    for (long f : at) {
      std::ifstream in(dir / (std::to_string(f) + ".json"));
      json d = json::parse(in, nullptr, false);
      EXPECT_FALSE(d.is_discarded()) << "no tree after frame " << f;
      if (!d.is_discarded()) trees.push_back(Read(d));
    }
    return trees;
  }
};

std::vector<long> Every(long step, long last) {
  std::vector<long> frames;
  for (long f = step; f <= last; f += step) frames.push_back(f);
  return frames;
}

TEST_F(Autopilot, AtTheEndOfARunItBuysTheSecondChanceOrReportsTheGameOverAndPlaysAgain) {
  struct Case {
    const char* what;
    int stars;
    bool revived;
  };
  const Case cases[] = {{"stars for the second chance", 100, true},
                        {"no stars: no thanks, game over, play again", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetProfile("stars=" + std::to_string(c.stars));
    std::string err;
    std::vector<Tree> trees =
        Fly("--content " + std::string(KP_TEST_DATA_DIR) + "/popups --scene Woods --frames 900",
            Every(60, 900), &err);
    ASSERT_EQ(trees.size(), 15u);
    // The first wall of fire: down, and the keep-playing screen.
    std::optional<size_t> down;
    for (size_t i = 0; i < trees.size() && !down; ++i)
      if (trees[i].deaths == 1) down = i;
    ASSERT_TRUE(down) << "the wall never brought the plane down";
    EXPECT_TRUE(trees[*down].popup == 3 || trees[*down].popup == 4) << trees[*down].frame;
    if (c.revived) {
      // Paid for (50 stars on stage 1) and flying on, with full health.
      std::optional<size_t> back;
      for (size_t i = *down; i < trees.size() && !back; ++i)
        if (trees[i].flying && trees[i].health > 0) back = i;
      ASSERT_TRUE(back) << "never revived";
      EXPECT_EQ(trees[*back].deaths, 1);
      EXPECT_EQ(trees[*back].stars, trees[*down].stars - 50);
      EXPECT_EQ(trees[*back].popup, 0);
      EXPECT_EQ(err.find("autopilot: run"), std::string::npos) << err;
    } else {
      // Game over reported once, then PLAY AGAIN: a fresh run, taken off from its start circle.
      EXPECT_NE(err.find("autopilot: run 1 over at stage 1, score "), std::string::npos) << err;
      EXPECT_NE(err.find(", deaths 1\n"), std::string::npos) << err;
      std::optional<size_t> over, again;
      for (size_t i = *down; i < trees.size() && !over; ++i)
        if (trees[i].popup == 4) over = i;
      ASSERT_TRUE(over) << "no game-over screen";
      for (size_t i = *over; i < trees.size() && !again; ++i)
        if (trees[i].flying && trees[i].deaths == 0) again = i;
      ASSERT_TRUE(again) << "never flew again after game over";
      EXPECT_EQ(trees[*again].scene, "Woods");
    }
  }
}

// Long: over three minutes of game time.
using LongRunAutopilot = Autopilot;

TEST_F(LongRunAutopilot, AStrongPlaneFightsTheFirstTwoBossesAndReachesStageThree) {
  SetProfile("health=10 armor=10 guns=10");
  constexpr long kLast = 18000;
  std::vector<Tree> trees =
      Fly("--scene 1 --seed 3 --frames " + std::to_string(kLast), Every(300, kLast));
  ASSERT_FALSE(trees.empty());
  ASSERT_EQ(trees.front().scene, "Woods");
  // The vehicle each of the first two stages meets, by its component.
  const char* kinds[] = {"BossPlane", "BossShip"};
  const Tree* reached = &trees.front();
  for (const Tree& t : trees)
    if (t.stage > reached->stage) reached = &t;
  for (int stage = 1; stage <= 2; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const std::string kind = kinds[stage - 1];
    std::optional<size_t> fight, cleared;
    for (size_t i = 0; i < trees.size(); ++i) {
      const Tree& t = trees[i];
      if (t.stage != stage) continue;
      if (!fight && t.bossKind == kind && t.bossActive && t.bossTime) fight = i;
      if (fight && !cleared && t.cleared) cleared = i;
    }
    ASSERT_TRUE(fight) << "no fight with the " << kind;
    ASSERT_TRUE(cleared) << "the " << kind << " was never shot down";
  }
  std::cout << "autopilot at gun level 10: stage " << reached->stage << ", score " << reached->score
            << ", deaths " << reached->deaths << " (frame " << reached->frame << ")\n";
  EXPECT_GE(reached->stage, 3);
  EXPECT_NE(reached->scene, "Woods");
  // Stage 3 is flown, not only loaded: the plane is in play there.
  bool flew = false;
  for (const Tree& t : trees) flew |= t.stage == 3 && t.flying;
  EXPECT_TRUE(flew);
}

}  // namespace
