// The autopilot's rules on small made-up pictures of the world: it flies out of the way of fire
// coming at it, stays under a target when nothing threatens, and lifts the finger for a charged
// super weapon only when the flight allows slow time.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/autopilot/Autopilot.h"
#include "shell/autopilot/AutopilotRules.h"

namespace {

using autopilot::Arsenal;
using autopilot::Autopilot;
using autopilot::Box;
using autopilot::Goal;
using autopilot::Sight;
using autopilot::Weapon;
using kp::Vec2;

// The plane low in the view, a quarter of a unit of fire coming down at the speed of the
// enemies' bullets against the climbing view.
Sight PlaneAt(Vec2 p) {
  Sight s;
  s.plane = p;
  s.planeRadius = 1.1f;
  return s;
}
Box BulletAt(Vec2 p, Vec2 velocity = {0, -0.27f}) { return {p, {0.25f, 0.25f}, velocity}; }

// Would the plane, flying at `goal`, touch the bullet within the next 40 frames?
bool Touches(const Sight& s, Vec2 goal, const Box& b) {
  for (int k = 0; k <= 40; ++k) {
    Vec2 p = s.plane + (goal - s.plane) * (1 - std::pow(1 - s.follow, static_cast<float>(k)));
    Vec2 c = b.centre + b.velocity * static_cast<float>(k);
    if (std::fabs(p.x - c.x) < b.half.x + s.planeRadius &&
        std::fabs(p.y - c.y) < b.half.y + s.planeRadius)
      return true;
  }
  return false;
}

TEST(AutopilotRules, FliesOutOfTheWayOfFireComingAtIt) {
  struct Case {
    const char* what;
    std::vector<Box> fire;
  };
  const Case cases[] = {
      {"one bullet straight down at it", {BulletAt({0, -2})}},
      {"an aimed one from the side", {BulletAt({-5, -4}, {0.12f, -0.06f})}},
      {"a row with a gap on the right",
       {BulletAt({-3, -1}), BulletAt({-1.5f, -1}), BulletAt({0, -1}), BulletAt({1.5f, -1})}},
      {"a wide beam coming down over the middle", {Box{{0, 2}, {2.5f, 3}, {0, -0.2f}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sight s = PlaneAt({0, -6});
    s.hazards = c.fire;
    // Standing still is a hit: the rules must find a way out.
    bool hitIfStill = false;
    for (const Box& b : c.fire) hitIfStill |= Touches(s, s.plane, b);
    ASSERT_TRUE(hitIfStill);
    Goal g = autopilot::ChooseGoal(s);
    for (const Box& b : c.fire) EXPECT_FALSE(Touches(s, g.position, b)) << g.position.x;
    EXPECT_LT(g.danger, 1) << "no hit foreseen, a near miss at most";
  }
}

TEST(AutopilotRules, WithNothingComingItStaysUnderTheTargetAndTakesAStarOnTheWay) {
  Sight s = PlaneAt({0, -8});
  s.targets = {{6, 8}, {-9, 12}};
  Goal g = autopilot::ChooseGoal(s);
  EXPECT_GT(g.position.x, 3) << "toward the nearer target, across";
  EXPECT_LT(g.position.y, 2) << "below it, not into it";
  s.pickups = {{-3, -8}};
  g = autopilot::ChooseGoal(s);
  EXPECT_LT(g.position.x, -2) << "the star beside it first";
}

TEST(AutopilotRules, TheFingerLiftsForAChargedWeaponWhenTheFlightAllowsSlowTime) {
  Sight boss = PlaneAt({0, -8});
  boss.bossFight = true;
  boss.targets = {{0, 7}, {-3, 7}};
  Arsenal charged;
  charged.levels[static_cast<int>(Weapon::Laser)] = 1;
  charged.charges[static_cast<int>(Weapon::Laser)] = 2;
  Arsenal unlockedOnly = charged;
  unlockedOnly.charges[static_cast<int>(Weapon::Laser)] = 0;
  Arsenal chargesWithoutLevel;
  chargesWithoutLevel.charges[static_cast<int>(Weapon::Laser)] = 2;
  const Autopilot::Flight flying{true, true, false, false};
  struct Case {
    const char* what;
    Autopilot::Flight flight;
    Arsenal arsenal;
    Autopilot::Move move;
    Weapon weapon;
  };
  const Case cases[] = {
      {"a charge at a standing boss", flying, charged, Autopilot::Move::Lift, Weapon::Laser},
      {"no charge left", flying, unlockedOnly, Autopilot::Move::Hold, Weapon::None},
      {"charges of a weapon not bought", flying, chargesWithoutLevel, Autopilot::Move::Hold,
       Weapon::None},
      {"slow time not allowed yet",
       {true, false, false, false},
       charged,
       Autopilot::Move::Hold,
       Weapon::None},
      {"a weapon still on",
       {true, true, true, false},
       charged,
       Autopilot::Move::Hold,
       Weapon::None},
      {"the boss's dialog",
       {true, true, false, true},
       charged,
       Autopilot::Move::Hold,
       Weapon::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Goal g;
    Weapon w = Weapon::Tesla;
    EXPECT_EQ(Autopilot::Decide(c.flight, boss, c.arsenal, g, w), c.move);
    EXPECT_EQ(w, c.weapon);
  }
  // Fire that cannot be escaped calls for the bomb, boss or not.
  Sight trapped = PlaneAt({0, -8});
  for (float x = -8; x <= 8; x += 1) trapped.hazards.push_back(Box{{x, -8}, {0.6f, 6}, {0, 0}});
  Arsenal bomb;
  bomb.levels[static_cast<int>(Weapon::Bomb)] = 3;
  bomb.charges[static_cast<int>(Weapon::Bomb)] = 1;
  Goal g;
  Weapon w = Weapon::None;
  EXPECT_EQ(Autopilot::Decide(flying, trapped, bomb, g, w), Autopilot::Move::Lift);
  EXPECT_EQ(w, Weapon::Bomb);
}

}  // namespace
