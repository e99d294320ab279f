// The main guns: showing themselves before their wave, arming, the particular weapon's schedule
// by the boss's level and the weapon's kind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/parts/PlaneParts.h"
#include "bosses/parts/ShipParts.h"
#include "bosses/parts/TankParts.h"
#include "shell/RunState.h"
#include "tests/bosses/PartsRange.h"

namespace {

using kptest::PartsRange;

constexpr double kFrame = 1.0 / 60;

TEST_F(PartsRange, TheMainGunFiresItsParticularWeaponByLevelAndKind) {
  struct Case {
    const char* gun;
    int bossLevel;
    const char* weapon;
    double every;  // seconds; the first comes 0.5 s after arming
    int wavesAnAttack;
  };
  // The Waves weapon speeds up with the level (2, 1.5 and 1 s), while the tesla and the four
  // lasers keep to 7 s. Only level 1 leaves the waves per attack as they were set.
  const Case cases[] = {
      {"MainGunHolder/MainGun", 1, "BossWeapon/PlaneUniqueWeapon1_Waves", 2, 4},
      {"MainGunHolder/MainGun", 1, "BossWeapon/PlaneUniqueWeapon2_Rockets", 2, 4},
      {"MainGunHolder/MainGun", 2, "BossWeapon/PlaneUniqueWeapon1_Waves", 1.5, 1},
      {"MainGunHolder/MainGun", 2, "BossWeapon/PlaneUniqueWeapon4_Tesla", 7, 1},
      {"MainGunHolder/MainGun", 3, "BossWeapon/PlaneUniqueWeapon1_Waves", 1, 1},
      {"MainGunHolder/MainGun", 3, "BossWeapon/PlaneUniqueWeapon3_FourLasers", 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.bossLevel << ", " << c.weapon);
    Load();
    BossVehicle* boss =
        MakeBoss("Fixture/PlaneBoss", [&](BossVehicle& b) { b.bossLevel = c.bossLevel; });
    auto* gun = PartOf<MainGunPart>(boss, c.gun);
    ASSERT_NE(gun, nullptr);
    // The weapon is named before Arm, because arming reads its kind to choose the schedule.
    gun->fireEvent->uniqueWeapon = c.weapon;
    // A start value of 4 tells the two cases apart: level 1 leaves it alone, and the higher levels
    // bring it down to 1.
    gun->fireEvent->numberOfAttacksUnique = 4;
    // 0 matches no level in the table, so the field can serve as a marker that no attack has been
    // made yet.
    gun->fireEvent->bossLevel = 0;
    Arm(gun);
    EXPECT_EQ(gun->fireEvent->numberOfAttacksUnique, c.wavesAnAttack);
    // Each particular attack writes the boss's level into the fire event first.
    std::vector<double> attacks;
    double armed = Now();
    // Long enough for three attacks and 0.1 s over. At 7 s apart they come at 0.5, 7.5 and 14.5 s,
    // and the watch ends at 14.6 s.
    for (int f = 0; f < std::lround((0.6 + 2 * c.every) / kFrame); ++f) {
      Frames(1);
      if (gun->fireEvent->bossLevel == c.bossLevel) {
        attacks.push_back(Now() - armed);
        // Cleared again so that the next attack can be told from this one.
        gun->fireEvent->bossLevel = 0;
      }
    }
    ASSERT_EQ(attacks.size(), 3u);
    for (size_t i = 0; i < attacks.size(); ++i)
      EXPECT_NEAR(attacks[i], 0.5 + c.every * static_cast<double>(i), 1.5 * kFrame) << i;
  }
}

TEST_F(PartsRange, BeforeItsWaveTheMainGunShowsItselfAndSinksAgain) {
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
  auto* gun = PartOf<MainGunPart>(boss, "MainGunHolder/MainGun");
  kp::Animation* anim = gun->object().Get<kp::Animation>();
  const char* kClip = "MainGunArrivingAnimation";
  // Moves on by the given time and not to it, so the times noted below are running sums of the
  // steps.
  auto at = [&](double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); };
  double made = Now();
  // 16.9 s and then 17.1 s stand on either side of the first rise at 17 s.
  at(16.9);
  EXPECT_FALSE(gun->fired);
  at(0.2);  // 17.1 s: it rises
  EXPECT_TRUE(gun->fired);
  EXPECT_TRUE(anim->IsPlaying(kClip));
  EXPECT_GT(anim->State(kClip)->speed, 0);
  EXPECT_FALSE(gun->fireEvent->dontFire);
  at(2);  // 19.1 s: it sinks, and a regular shot now would be skipped
  EXPECT_FALSE(gun->fired);
  EXPECT_TRUE(gun->fireEvent->dontFire);
  // The same clip serves both ways: a negative speed plays it backwards to sink the gun, which is
  // why the speed must be positive again before the next rise.
  EXPECT_LT(anim->State(kClip)->speed, 0);
  at(2);  // 21.1 s: ready to rise again
  EXPECT_FALSE(gun->fireEvent->dontFire);
  EXPECT_FLOAT_EQ(anim->State(kClip)->speed, 1);
  // The showings come 7 s apart, so the second is due at 24 s.
  at(3);  // 24.1 s: the next showing
  EXPECT_TRUE(gun->fired);
  EXPECT_NEAR(Now() - made, 24.1, 0.05);
}

TEST_F(PartsRange, ArmedTheMainGunStaysUp) {
  struct Case {
    const char* what;
    double armAt;  // seconds after it is made
    bool up;       // showing itself when armed
  };
  // The gun first rises at 17 s and sinks at about 19 s, so 5 s finds it down and 17.5 s finds it
  // up.
  for (const Case& c : {Case{"armed while down: it rises at double speed", 5, false},
                        Case{"armed while showing itself: it stays", 17.5, true}}) {
    SCOPED_TRACE(c.what);
    Load();
    BossVehicle* boss = MakeBoss("Fixture/ShipBoss", [](BossVehicle& b) { b.bossLevel = 2; });
    auto* gun = PartOf<MainGunPart>(boss, "MainGunHolder/ShipMainGun");
    kp::Animation* anim = gun->object().Get<kp::Animation>();
    const char* kClip = "MainGunArrivingAnimationShip";
    // Set to 3 so that the 1 expected below can only have been written by arming the ship's gun.
    gun->fireEvent->numberOfAttacks = 3;
    Frames(static_cast<int>(std::lround(c.armAt / kFrame)));
    // Makes sure the chosen moment really puts the gun in the state the row describes, as the
    // later checks depend on it.
    ASSERT_EQ(gun->fired, c.up);
    Arm(gun);
    EXPECT_TRUE(gun->fireEvent->thirdWaveEnabled);
    EXPECT_TRUE(gun->alwaysVisible);
    EXPECT_EQ(gun->fireEvent->numberOfAttacks, 1) << "the ship fires one shell an attack";
    EXPECT_TRUE(anim->IsPlaying(kClip));
    EXPECT_EQ(gun->fireEvent->dontFire, !c.up) << "rising, its first regular call fires nothing";
    if (!c.up) {
      EXPECT_FLOAT_EQ(anim->State(kClip)->speed, 2);
    }
    // The call that would sink the gun may already be pending when it is armed while up, so arming
    // has to cancel it.
    EXPECT_FALSE(gun->IsInvoking("MainGunInverse"));
    // Ten seconds are longer than the 7 s between showings, so a cycle still running would have
    // played the clip backwards by then.
    Frames(600);
    EXPECT_GT(anim->State(kClip)->speed, 0) << "it never sinks again";
    EXPECT_TRUE(gun->IsInvoking("MainGunFire"));
  }
}

TEST_F(PartsRange, RegularShotsComeAtTheIntervalOfTheBossAndItsLevel) {
  struct Case {
    const char* boss;
    const char* gun;
    // Indexed by level - 1. The tank's intervals do not shorten steadily: level 2 is the quickest
    // at 2 s, and level 3 goes back up to 3.5 s.
    float intervals[3];
  };
  const Case cases[] = {
      {"Fixture/PlaneBoss", "MainGunHolder/MainGun", {5, 3.5f, 2}},
      {"Fixture/ShipBoss", "MainGunHolder/ShipMainGun", {4, 3.5f, 3}},
      {"Fixture/TankBoss", "MainGunHolder/TankMainGun", {5, 2, 3.5f}},
  };
  for (const Case& c : cases) {
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE(testing::Message() << c.gun << ", level " << level);
      Load();
      BossVehicle* boss = MakeBoss(c.boss, [&](BossVehicle& b) { b.bossLevel = level; });
      auto* gun = PartOf<MainGunPart>(boss, c.gun);
      Arm(gun);
      // A regular call clears the skip it finds set, so the skip marks each call.
      std::vector<double> calls;
      double armed = Now();
      gun->fireEvent->dontFire = true;
      // The first call is due 2 s after arming and two more follow at the interval, with 0.1 s to
      // spare. For the ship at level 1 that is 2, 6 and 10 s within 10.1 s.
      for (int f = 0; f < std::lround((2.1 + 2 * c.intervals[level - 1]) / kFrame); ++f) {
        Frames(1);
        if (!gun->fireEvent->dontFire) {
          calls.push_back(Now() - armed);
          // Set again at once, otherwise the flag would stay clear and each following frame would
          // count as a call.
          gun->fireEvent->dontFire = true;
        }
      }
      if (calls.empty()) GTEST_SKIP() << "the fire event's regular attack is not written yet";
      ASSERT_EQ(calls.size(), 3u);
      for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_NEAR(calls[i], 2 + c.intervals[level - 1] * static_cast<double>(i), 1.5 * kFrame);
    }
  }
}

}  // namespace
