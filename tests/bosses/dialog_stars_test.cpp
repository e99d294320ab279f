// The star showers of the boss fight: a fallen part's stars come 0.1 s apart around the point it
// fell at, read anew for every star; the immediate showers drop theirs at once around the
// spawner.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/BossStandIn.h"
#include "bosses/BossStars.h"
#include "platform/engine/Time.h"
#include "tests/bosses/DialogScene.h"
#include "tests/bosses/StandInBoss.h"
#include "world/LevelGenerator.h"

namespace {

class BossStarShowers : public kptest::DialogScene {
 protected:
  std::vector<kp::Object*> Stars() {
    std::vector<kp::Object*> found;
    engine_->ForEachObject([&](kp::Object& o) {
      if (!o.Parent() && o.name.rfind("StarHolder", 0) == 0) found.push_back(&o);
    });
    return found;
  }
  // Checks a star's place and turn: within `spread` of `around` in x and y, at z -45, turned
  // by whole degrees about z only.
  void ExpectPlaced(kp::Object& star, kp::Vec3 around, float spread) {
    kp::Vec3 p = star.transform.Position();
    EXPECT_LE(std::fabs(p.x - around.x), spread + 1e-3f);
    EXPECT_LE(std::fabs(p.y - around.y), spread + 1e-3f);
    EXPECT_FLOAT_EQ(p.z, -45);
    kp::Vec3 turn = star.transform.LocalEulerAngles();
    float z = turn.z > 180 ? turn.z - 360 : turn.z;
    EXPECT_NEAR(z, std::round(z), 0.01f);
    EXPECT_GE(z, -179.01f);
    EXPECT_LT(z, 179);
  }
};

// A turret's shower (the parts ask for 10 to 20) and a main gun's (25 to 35): one star every
// 0.1 s within 6 units, and a second part that falls meanwhile moves the rest of the shower to
// itself.
TEST_F(BossStarShowers, APartPaysItsStarsATenthOfASecondApartAroundItsPlace) {
  struct Case {
    const char* part;
    int min, max;  // as the parts ask: [min, max)
  };
  for (Case c : {Case{"turret", 10, 21}, Case{"main gun", 25, 36}}) {
    SCOPED_TRACE(c.part);
    std::set<size_t> counts;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      Open(1, seed);
      BossStars* stars = BossStars::Instance();
      ASSERT_TRUE(stars);
      const kp::Vec3 first{10, 120, 0}, second{-40, 300, 0};
      stars->spawnPosition = first;
      stars->GenerateCoins(c.min, c.max);
      ASSERT_EQ(Stars().size(), 1u) << "the first star comes at once";
      ExpectPlaced(*Stars().front(), first, 6);
      size_t seen = 1;
      const double start = kp::Time::time();
      bool moved = false;
      while (kp::Time::time() - start < 4) {
        Frames(1);
        if (!moved && kp::Time::time() - start >= 0.45) {
          stars->spawnPosition = second;  // another part fell
          moved = true;
        }
        std::vector<kp::Object*> now = Stars();
        ASSERT_LE(now.size(), seen + 1) << "two stars in one frame";
        for (size_t i = seen; i < now.size(); ++i) ExpectPlaced(*now[i], moved ? second : first, 6);
        // Star k comes at k tenths of a second.
        if (now.size() > seen) {
          EXPECT_NEAR(kp::Time::time() - start, 0.1 * static_cast<double>(seen), 0.02);
        }
        seen = now.size();
      }
      EXPECT_GE(seen, static_cast<size_t>(c.min));
      EXPECT_LT(seen, static_cast<size_t>(c.max));
      counts.insert(seen);
    }
    EXPECT_GE(counts.size(), 3u) << "the count is drawn";
  }
}

// Two parts fallen in quick succession: both showers run at once, neither cuts the other short.
TEST_F(BossStarShowers, TwoShowersRunSideBySide) {
  Open(1);
  BossStars* stars = BossStars::Instance();
  stars->GenerateCoins(5, 6);  // exactly five
  Frames(9);                   // 0.15 s
  stars->GenerateCoins(5, 6);
  EXPECT_EQ(Stars().size(), 3u);  // two of the first, one of the second
  Frames(5);                      // 0.23 s: three of the first, still one of the second
  EXPECT_EQ(Stars().size(), 4u);
  Frames(60);
  EXPECT_EQ(Stars().size(), 10u);
}

// The stage's boss (the gunboat's stand-in: the bomber's fall is its main gun's, tested with the
// bosses) pays a main gun's shower where it falls.
TEST_F(BossStarShowers, TheFallenBossPaysAMainGunsShowerWhereItFell) {
  Open(2, 2);
  LevelGenerator* generator = Find<LevelGenerator>();
  ASSERT_TRUE(generator && generator->currentBoss);
  ASSERT_NE(kptest::UseStandInBoss(*engine_, *generator), nullptr);
  generator->CallBoss();
  BossStandIn* boss = generator->currentBoss->Get<BossStandIn>();
  ASSERT_TRUE(boss);
  ASSERT_GT(kptest::FramesUntil(
                *engine_, [&] { return boss->armed; }, 60 * 20),
            0);
  const kp::Vec3 at = boss->transform().Position();
  ASSERT_TRUE(Stars().empty());
  boss->TakeDamage(boss->health + 1);
  Frames(60 * 4);
  std::vector<kp::Object*> made = Stars();
  EXPECT_GE(made.size(), 25u);
  EXPECT_LE(made.size(), 35u);
  for (kp::Object* s : made) ExpectPlaced(*s, at, 6);
}

// The immediate showers: all stars in the frame of the call, around the spawner.
TEST_F(BossStarShowers, TheImmediateShowersDropTheirStarsAtOnceAroundTheSpawner) {
  struct Case {
    const char* op;
    size_t min, max;
    float spread;
  };
  const Case cases[] = {{"GenerateCoinsOnTurretDestroyed", 5, 9, 2},
                        {"GenerateCoinsOnLaserDestroyed", 10, 14, 2},
                        {"GenerateCoinsOnTankMainGunDestroyed", 12, 16, 2},
                        {"GenerateCoinsOnBossDestroyed", 25, 29, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    Open(1, 5);
    BossStars* stars = BossStars::Instance();
    const kp::Vec3 at{3, 40, 0};
    stars->transform().SetPosition(at);
    stars->spawnPosition = {100, 100, 0};  // not used by these
    ASSERT_TRUE(stars->Call(c.op));
    std::vector<kp::Object*> made = Stars();
    EXPECT_GE(made.size(), c.min);
    EXPECT_LE(made.size(), c.max);
    for (kp::Object* s : made) ExpectPlaced(*s, at, c.spread);
    Frames(30);
    EXPECT_EQ(Stars().size(), made.size()) << "more came later";
  }
}

}  // namespace
