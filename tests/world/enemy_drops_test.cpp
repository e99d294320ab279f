// Power-up drops of shot-down enemies: the kill count and its new interval, the draw that never
// repeats the last list position, the template of each power-up code.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Random.h"
#include "profile/StageProgress.h"
#include "tests/profile/ProfileTestSupport.h"
#include "world/EnemyDrops.h"

using namespace world;

namespace {

// Checks the drop rules as plain functions on numbers, without a scene. A kill raises a counter
// until it reaches the interval, which resets the counter and draws a new interval from a range
// set by the stored max stage; a list position is then drawn and its code names a template. The
// caller owns the counter, interval and last position and passes them in again.
class EnemyDrops : public kptest::ProfileFixture {};

}  // namespace

TEST_F(EnemyDrops, TheKillThatReachesTheIntervalDropsAndDrawsANewOne) {
  int kills = 0, interval = 3;
  EXPECT_FALSE(CountKillForPowerUp(kills, interval));
  EXPECT_FALSE(CountKillForPowerUp(kills, interval));
  EXPECT_EQ(kills, 2);
  EXPECT_TRUE(CountKillForPowerUp(kills, interval));
  EXPECT_EQ(kills, 0);
  EXPECT_GE(interval, 8) << "no \"MaxStage\" yet: 8 to 15";
  EXPECT_LE(interval, 15);

  profile::WriteMaxStage(1);
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) {
    kills = 0;
    // An interval of 1 makes this one kill reach it, so each pass draws a new interval.
    interval = 1;
    ASSERT_TRUE(CountKillForPowerUp(kills, interval));
    seen.insert(interval);
  }
  // With max stage 1 stored, the range is 15 to 25, and 300 draws are plenty to meet both ends.
  EXPECT_EQ(*seen.begin(), 15);
  EXPECT_EQ(*seen.rbegin(), 25);
}

TEST_F(EnemyDrops, TwoDropsInARowNeverShareAListPosition) {
  kp::Random::Seed(3);
  std::set<int> seen;
  int last = 0;
  for (int i = 0; i < 400; ++i) {
    int next = DrawPowerUpPosition(4, last);
    ASSERT_NE(next, last) << "draw " << i;
    ASSERT_GE(next, 0);
    ASSERT_LT(next, 4);
    seen.insert(next);
    last = next;
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(DrawPowerUpPosition(1, 0), 0) << "a list of one has nowhere else to go";
  // An empty list gives -1, which must not be used as an index.
  EXPECT_EQ(DrawPowerUpPosition(0, 0), -1);
}

TEST_F(EnemyDrops, EachPowerUpCodeHasItsTemplate) {
  const char* expected[] = {"Collectables/PowerUp_Health", "Collectables/PowerUp_DoubleStars",
                            "Collectables/PowerUp_Magnet", "Collectables/PowerUp_Shield",
                            "Collectables/PowerUp_Armor"};
  for (int code = 1; code <= 5; ++code) {
    ASSERT_NE(PowerUpTemplate(code), nullptr) << code;
    EXPECT_STREQ(PowerUpTemplate(code), expected[code - 1]);
  }
  EXPECT_EQ(PowerUpTemplate(0), nullptr);
  EXPECT_EQ(PowerUpTemplate(6), nullptr);
}
