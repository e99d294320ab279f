// The wave a marker makes by stage, terrain piece and chance; the goblins' colour by the
// player's strength; how many of a ground group wake. Draws are repeated many times on a seeded
// generator and held to the ranges of their case.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/WaveChoice.h"

namespace {

using world::kAdvanced;
using world::kBasic;
using world::kIntermediate;

// The draws come from the running engine's generator.
class Draws : public ::testing::Test {
 protected:
  kp::Engine engine{kptest::ConfigFor(kptest::DataDir("engine"))};
};
using WaveChoice = Draws;
using GoblinColour = Draws;
using GroundGroups = Draws;

struct Drawn {
  std::set<std::pair<int, int>> waves;  // (family, index)
};

// Every (family, index) that `draws` choices on (stage, terrain) give, from a fresh marker.
Drawn DrawMany(int stage, int terrain, int draws = 4000) {
  kp::Random::Seed(7);
  int family = 0, number = 0, old = 0;
  Drawn d;
  for (int i = 0; i < draws; ++i) {
    std::string name = world::ChooseWave(stage, terrain, {family, number, old});
    EXPECT_EQ(name, world::WaveName(family, number));
    d.waves.insert({family == kBasic || family == kIntermediate ? family : kAdvanced, number});
  }
  return d;
}

std::set<std::pair<int, int>> Span(int family, int lo, int hi) {
  std::set<std::pair<int, int>> s;
  for (int i = lo; i <= hi; ++i) s.insert({family, i});
  return s;
}

std::set<std::pair<int, int>> operator+(std::set<std::pair<int, int>> a,
                                        const std::set<std::pair<int, int>>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

TEST_F(WaveChoice, EachStageAndTerrainDrawsExactlyItsFamiliesAndIndices) {
  struct Case {
    int stage, terrain;
    std::set<std::pair<int, int>> waves;
  };
  const Case cases[] = {
      // The first three pieces of stage 1: Basic 1 to 5 only.
      {1, 0, Span(kBasic, 1, 5)},
      {2, 2, Span(kBasic, 1, 5)},
      {4, 1, Span(kBasic, 1, 8)},
      {13, 0, Span(kBasic, 1, 24)},
      {40, 2, Span(kBasic, 1, 24)},
      // Middle pieces: Basic from twice the piece number.
      {1, 3, Span(kBasic, 6, 15) + Span(kIntermediate, 1, 5)},
      {1, 6, Span(kBasic, 12, 15) + Span(kIntermediate, 1, 5)},
      {7, 5, Span(kBasic, 10, 20) + Span(kIntermediate, 1, 10)},
      // From stage 9 on, middle pieces bring Advanced 1 or 2.
      {9, 3, Span(kBasic, 6, 21) + Span(kIntermediate, 1, 13) + Span(kAdvanced, 1, 2)},
      {12, 4, Span(kBasic, 8, 22) + Span(kIntermediate, 1, 8) + Span(kAdvanced, 1, 4)},
      {13, 6, Span(kBasic, 12, 24) + Span(kIntermediate, 1, 20) + Span(kAdvanced, 1, 5)},
      // Late pieces.
      {1, 7, Span(kBasic, 5, 24) + Span(kIntermediate, 1, 5)},
      {3, 8, Span(kBasic, 14, 24) + Span(kIntermediate, 1, 8)},
      {6, 7, Span(kBasic, 17, 24) + Span(kIntermediate, 1, 11) + Span(kAdvanced, 1, 5)},
      {10, 8, Span(kBasic, 23, 24) + Span(kIntermediate, 1, 17) + Span(kAdvanced, 4, 7)},
      {11, 7, Span(kBasic, 18, 24) + Span(kIntermediate, 4, 19) + Span(kAdvanced, 5, 8)},
      {99, 8, Span(kBasic, 19, 24) + Span(kIntermediate, 5, 22) + Span(kAdvanced, 6, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + ", terrain " + std::to_string(c.terrain));
    EXPECT_EQ(DrawMany(c.stage, c.terrain).waves, c.waves);
  }
}

TEST_F(WaveChoice, TheSameIndexNeverComesTwiceInARowAcrossMarkersAndFamilies) {
  kp::Random::Seed(3);
  // Two markers share the run's last index; stage 1, piece 3 mixes Basic 6-15 with
  // Intermediate 1-5, stage 10's late pieces Basic 23-24 with Intermediate and Advanced.
  int familyA = 0, familyB = 0, number = 0, old = 0;
  int previous = -1, acrossFamilies = 0;
  int lastFamily = 0;
  for (int i = 0; i < 6000; ++i) {
    int stage = i % 3 == 0 ? 1 : 10, terrain = i % 3 == 0 ? 3 : 8;
    int& family = i % 2 ? familyA : familyB;
    world::ChooseWave(stage, terrain, {family, number, old});
    ASSERT_NE(number, previous) << "draw " << i;
    ASSERT_EQ(old, number);
    acrossFamilies += family != lastFamily;
    previous = number;
    lastFamily = family;
  }
  EXPECT_GT(acrossFamilies, 1000);  // the families did change between draws
}

TEST_F(WaveChoice, DuringTheBossApproachNothingIsDrawnAndANameWithoutWaveCanCome) {
  kp::Random::Seed(5);
  int family = 0, number = 4, old = 4;
  // A marker that never drew reads as Advanced; the run's last index stands.
  EXPECT_EQ(world::ChooseWave(1, 9, {family, number, old}), "Advanced/EnemyWaveAdvanced4");
  EXPECT_EQ(world::ChooseWave(1, 0, {family, number, old}).rfind("Basic/EnemyWaveBasic", 0), 0u);
  int drawn = number;
  EXPECT_EQ(world::ChooseWave(3, 12, {family, number, old}), world::WaveName(kBasic, drawn));
  EXPECT_EQ(number, drawn);
  EXPECT_EQ(old, drawn);
  // Before the first piece, as after the last, nothing is drawn either.
  EXPECT_EQ(world::ChooseWave(1, -1, {family, number, old}), world::WaveName(kBasic, drawn));
}

TEST_F(WaveChoice, RecolouredWaves) {
  struct Case {
    int family, index;
    bool recoloured;
  };
  const Case cases[] = {{kBasic, 1, true},
                        {kBasic, 16, true},
                        {kBasic, 17, false},
                        {kBasic, 23, false},
                        {kBasic, 24, true},
                        {kIntermediate, 5, false},
                        {kIntermediate, 6, true},
                        {kIntermediate, 8, true},
                        {kIntermediate, 9, false},
                        {kIntermediate, 10, true},
                        {kAdvanced, 1, false},
                        {kAdvanced, 2, true},
                        {0, 2, true}};
  for (const Case& c : cases)
    EXPECT_EQ(world::IsRecoloured(c.family, c.index), c.recoloured) << c.family << "/" << c.index;
}

TEST_F(GoblinColour, RollBoundariesByStage) {
  struct Case {
    int stage, roll;
    const char* object;
  };
  const Case cases[] = {
      {1, 0, "EnemyBlue1"},     {1, 19, "EnemyBlue1"},   {2, 20, "EnemyYelow1"},
      {1, 29, "EnemyYelow1"},   {1, 30, "EnemyOrange1"}, {3, 16, "EnemyBlue2"},
      {4, 17, "EnemyYelow2"},   {3, 27, "EnemyYelow2"},  {3, 28, "EnemyOrange2"},
      {5, 15, "EnemyBlue3"},    {6, 16, "EnemyYelow3"},  {5, 28, "EnemyOrange3"},
      {7, 14, "EnemyBlue3"},    {8, 15, "EnemyYelow3"},  {7, 26, "EnemyYelow3"},
      {50, 27, "EnemyOrange3"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(world::ColourObjectName(world::ColourForRoll(c.stage, c.roll)), c.object)
        << "stage " << c.stage << ", roll " << c.roll;
}

TEST_F(GoblinColour, ANewProfileIsNeverOrangeAFullOneAlwaysIs) {
  kp::Random::Seed(11);
  std::set<std::string> fresh, full;
  int lowest = 1000, highest = -1;
  for (int i = 0; i < 3000; ++i) {
    int roll = world::DrawColourRoll(12);
    lowest = std::min(lowest, roll), highest = std::max(highest, roll);
    fresh.insert(world::ColourObjectName(world::ColourForRoll(1, roll)));
    full.insert(world::ColourObjectName(world::ColourForRoll(1, world::DrawColourRoll(36))));
  }
  EXPECT_EQ(lowest, 12);
  EXPECT_EQ(highest, 23);
  EXPECT_EQ(fresh, (std::set<std::string>{"EnemyBlue1", "EnemyYelow1"}));
  EXPECT_EQ(full, (std::set<std::string>{"EnemyOrange1"}));
  EXPECT_EQ(world::DrawColourRoll(0), 0);
  EXPECT_EQ(world::DrawColourRoll(-3), 0);
}

TEST_F(GroundGroups, WakeCountsByTerrainNeverMoreThanTheGroupHas) {
  struct Case {
    int terrain, children, previous;
    int lo, hi;  // the counts drawn, both ends seen
  };
  const Case cases[] = {
      {2, 10, 0, 2, 4},
      {0, 10, 0, 2, 4},
      {8, 10, 0, 2, 9},
      {7, 3, 0, 2, 2},
      {4, 10, 0, 3, 4},
      {6, 12, 0, 3, 5},
      // Groups too small for their range: the lower end, as far as the group goes.
      {4, 6, 0, 3, 3},
      {1, 3, 0, 2, 2},
      {1, 1, 0, 1, 1},
      {7, 1, 0, 1, 1},
      {3, 0, 0, 0, 0},
      // The boss approach keeps the last count (the component wakes no more than there are).
      {9, 10, 6, 6, 6},
      {9, 2, 7, 7, 7},
  };
  kp::Random::Seed(13);
  for (const Case& c : cases) {
    int lowest = 1000, highest = -1000;
    for (int i = 0; i < 500; ++i) {
      int n = world::GroundWakeCount(c.terrain, c.children, c.previous);
      lowest = std::min(lowest, n), highest = std::max(highest, n);
    }
    EXPECT_EQ(lowest, c.lo) << "terrain " << c.terrain << ", " << c.children << " children";
    EXPECT_EQ(highest, c.hi) << "terrain " << c.terrain << ", " << c.children << " children";
  }
}

}  // namespace
