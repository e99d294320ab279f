// An enemy's numbers: its health from the family tables, the player's weapon levels, the
// sub-kind bonus and the stage; its bullet damage; what a ram costs; a hit's outcome; the pay.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "profile/PlaneTables.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/EnemyStats.h"

using namespace world;

namespace {

// Checks the number rules of enemies as plain functions, mostly through tables of worked cases.
// Health is the main gun's table value plus six other weapons' values, each at its own level, plus
// a sub-kind bonus and 20 for each stage after the first. The remaining tests cover bullet damage,
// ram cost, the outcome of a hit, pay, stars and sounds. Almost everything depends on the
// arguments alone; the star draw also needs an engine to exist first, because it uses the random
// generator.
profile::Levels AllAt(int level) {
  profile::Levels l;
  l.fill(level);
  return l;
}

// The functions under test take the sub-kind as a plain int that has meaning only together with
// its family, so the named values are converted here.
template <class SubKind>
int Sub(SubKind s) {
  return static_cast<int>(s);
}

}  // namespace

TEST(EnemyHealth, FamilyTablesWeaponLevelsBonusAndStage) {
  struct Case {
    EnemyType type;
    int subKind;
    int level;  // every weapon at this level
    int stage;
    // Below 2 the air basic and intermediate families get no bonus and the ground and water
    // families lose 150 instead. The advanced family gets its bonus at any value.
    int trustedMaxStage;
    int health;
    const char* why;
  };
  // Levels 0, 5 and 10 reach the first, middle and last of the values quoted for each family.
  // Traced for TankStatic at level 5, stage 5, max stage 1: 300 + 1800 - 150 + 80 = 2030.
  const Case cases[] = {
      // AirBasic1StraighForward: main 50/500/1000, the six others 10/60/110, bonus 50 from a
      // trusted max stage of 2, 20 a stage after the first.
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic1StraighForward), 0, 1, 1, 110,
       "50 + 6 x 10, no bonus yet"},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic1StraighForward), 5, 5, 1, 940,
       "500 + 6 x 60 + 80"},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic1StraighForward), 10, 10, 1, 1840,
       "1000 + 6 x 110 + 180"},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic1StraighForward), 0, 1, 2, 160, "110 + bonus 50"},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic1StraighForward), 5, 5, 2, 990, "860 + 50 + 80"},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic1StraighForward), 10, 10, 7, 1890,
       "1660 + 50 + 180"},
      // AirIntermediate17Kamikaza: main 100/750/1500, others 10/85/160, bonus 350.
      {EnemyType::AirIntermediate, Sub(AirIntermediate::AirIntermediate17Kamikaza), 0, 1, 1, 160,
       "100 + 6 x 10, no bonus yet"},
      {EnemyType::AirIntermediate, Sub(AirIntermediate::AirIntermediate17Kamikaza), 0, 1, 3, 510,
       "160 + 350"},
      {EnemyType::AirIntermediate, Sub(AirIntermediate::AirIntermediate17Kamikaza), 5, 5, 3, 1690,
       "750 + 6 x 85 + 350 + 80"},
      {EnemyType::AirIntermediate, Sub(AirIntermediate::AirIntermediate17Kamikaza), 10, 10, 3, 2990,
       "1500 + 6 x 160 + 350 + 180"},
      // AirAdvanced1Tesla: main 150/1000/2000, others 20/150/250, bonus 1000 always.
      {EnemyType::AirAdvanced, Sub(AirAdvanced::AirAdvanced1Tesla), 0, 1, 1, 1270,
       "150 + 6 x 20 + 1000, bonus even at trusted stage 1"},
      {EnemyType::AirAdvanced, Sub(AirAdvanced::AirAdvanced1Tesla), 5, 5, 1, 2980,
       "1000 + 6 x 150 + 1000 + 80"},
      {EnemyType::AirAdvanced, Sub(AirAdvanced::AirAdvanced1Tesla), 10, 5, 1, 4580,
       "2000 + 6 x 250 + 1000 + 80"},
      {EnemyType::AirAdvanced, Sub(AirAdvanced::AirAdvanced1Tesla), 10, 10, 9, 4680,
       "3500 + 1000 + 180"},
      // TankStatic: main 70/300/550, others 50/300/550, bonus 40, or 150 less below 2.
      {EnemyType::GroundAndWaterStatic, Sub(GroundAndWaterStatic::TankStatic), 0, 1, 1, 220,
       "70 + 6 x 50 - 150"},
      {EnemyType::GroundAndWaterStatic, Sub(GroundAndWaterStatic::TankStatic), 0, 1, 2, 410,
       "370 + 40"},
      {EnemyType::GroundAndWaterStatic, Sub(GroundAndWaterStatic::TankStatic), 5, 5, 1, 2030,
       "300 + 6 x 300 - 150 + 80"},
      {EnemyType::GroundAndWaterStatic, Sub(GroundAndWaterStatic::Catapult), 10, 10, 5, 4170,
       "550 + 6 x 550 + 140 + 180"},
      // ShipMobile: main 90/300/550, others as the static family, bonus 40.
      {EnemyType::GroundAndWaterMobile, Sub(GroundAndWaterMobile::ShipMobile), 0, 1, 1, 240,
       "90 + 6 x 50 - 150"},
      {EnemyType::GroundAndWaterMobile, Sub(GroundAndWaterMobile::ShipMobile), 10, 10, 2, 4070,
       "550 + 6 x 550 + 40 + 180"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        WorkOutEnemyHealth(c.type, c.subKind, AllAt(c.level), c.stage, c.trustedMaxStage).health,
        c.health)
        << c.why;
}

TEST(EnemyHealth, EachWeaponReadsItsOwnLevelAndNothingElseCounts) {
  // Record order: health, armor, main, wing, side, magnet, shield, double stars, laser, tesla,
  // blades, bomb. The five non-weapon levels at 10 must not change anything.
  const profile::Levels levels{10, 10, 3, 0, 7, 10, 10, 10, 2, 1, 9, 10};
  // AirIntermediate: main[3] 450; wing[0] 10, side[7] 115, bomb[10] 160, tesla[1] 25,
  // laser[2] 40, blades[9] 145; AirIntermediate21JetPackRockets has no bonus; stage 2 adds 20.
  EnemyHealth h =
      WorkOutEnemyHealth(EnemyType::AirIntermediate,
                         Sub(AirIntermediate::AirIntermediate21JetPackRockets), levels, 2, 4);
  // 450 + 10 + 115 + 160 + 25 + 40 + 145 = 945, and stage 2 adds 20. As the weapon levels all
  // differ, two swapped levels would change the sum.
  EXPECT_EQ(h.health, 965);
  EXPECT_FALSE(h.laughs);
}

TEST(EnemyHealth, SubKindBonusesFollowTheirIrregularGroups) {
  // These counts set the valid range of a sub-kind, 0 to count - 1, and the search for laughing
  // enemies further down loops over them.
  EXPECT_EQ(SubKindCount(EnemyType::AirBasic), 23);
  EXPECT_EQ(SubKindCount(EnemyType::AirIntermediate), 21);
  EXPECT_EQ(SubKindCount(EnemyType::AirAdvanced), 11);
  EXPECT_EQ(SubKindCount(EnemyType::GroundAndWaterStatic), 4);
  EXPECT_EQ(SubKindCount(EnemyType::GroundAndWaterMobile), 2);

  // The bonus is what a trusted max stage of 2 adds to the family's level-0 health at stage 1
  // (that base is checked by the table of cases above).
  auto bonus = [](EnemyType type, int sub) {
    // Stage 1 adds nothing, so subtracting the level-0 weapon values leaves just the bonus. For
    // AirBasic13CikCak that is 170 - 50 - 60 = 60.
    const EnemyFamilyRow& f = EnemyFamily(type);
    return WorkOutEnemyHealth(type, sub, AllAt(0), 1, 2).health - f.mainGun[0] -
           6 * f.otherWeapons[0];
  };
  struct Case {
    EnemyType type;
    int sub;
    int bonus;
  };
  // The bonus follows no order by number: AirBasic20JetPackOne adds 600, the next sub-kind 300. A
  // change to one group should therefore be checked against its neighbours.
  const Case cases[] = {
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic5LeftMiddleRightMiddlePlusOffset), 50},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic6RightMiddleLeftMiddlePlusOffset), 40},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic9TwoEnemiesMiddleThenLeftRight), 50},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic12MiddleToRightTurnAndBackStraightLine), 40},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic13CikCak), 60},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic14TwoWavesStraightForwardAndLeftToRight), 40},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic17Fireballs), 45},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic18AirMines), 150},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic20JetPackOne), 600},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic21JetPackTwo), 300},
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic23JetPackRockets), 400},
      {EnemyType::AirIntermediate, Sub(AirIntermediate::AirIntermediate1Fireballs), 15},
      {EnemyType::AirIntermediate, Sub(AirIntermediate::AirIntermediate5DumbSentinels), 25},
      {EnemyType::AirIntermediate, Sub(AirIntermediate::AirIntermediate13Helicopter), 60},
      {EnemyType::AirIntermediate, Sub(AirIntermediate::AirIntermediate15JetPackOne), 800},
      {EnemyType::AirIntermediate, Sub(AirIntermediate::AirIntermediate18CountdownMine), 400},
      {EnemyType::AirIntermediate, Sub(AirIntermediate::AirIntermediate20MaceGoblin), 800},
      {EnemyType::AirIntermediate, Sub(AirIntermediate::AirIntermediate21JetPackRockets), 0},
      {EnemyType::AirAdvanced, Sub(AirAdvanced::AirAdvanced7AirplaneWithLaser), 100},
      {EnemyType::AirAdvanced, Sub(AirAdvanced::AirAdvanced8MaceGoblin), 850},
      {EnemyType::AirAdvanced, Sub(AirAdvanced::AirAdvanced11CountdownMine), 600},
      {EnemyType::GroundAndWaterStatic, Sub(GroundAndWaterStatic::Turret1), 60},
      {EnemyType::GroundAndWaterStatic, Sub(GroundAndWaterStatic::Turret2), 50},
      {EnemyType::GroundAndWaterMobile, Sub(GroundAndWaterMobile::TankMobile), 50},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bonus(c.type, c.sub), c.bonus)
        << "family " << static_cast<int>(c.type) << ", sub-kind " << c.sub;
}

TEST(EnemyHealth, OnlyTheTwoKamikazasLaughAndOnlyWhenTheirBonusCounts) {
  auto laughs = [](EnemyType type, int sub, int trusted) {
    return WorkOutEnemyHealth(type, sub, AllAt(0), 1, trusted).laughs;
  };
  int kamikaza = Sub(AirIntermediate::AirIntermediate17Kamikaza);
  // The same sub-kind is silent at 1 and laughs at 2, in step with its bonus. The advanced
  // kamikaza already laughs at 1, because its family's bonus does not wait for the max stage.
  EXPECT_FALSE(laughs(EnemyType::AirIntermediate, kamikaza, 1));
  EXPECT_TRUE(laughs(EnemyType::AirIntermediate, kamikaza, 2));
  EXPECT_TRUE(laughs(EnemyType::AirAdvanced, Sub(AirAdvanced::AirAdvanced10Kamikaza), 1));

  // A sweep over all families and sub-kinds finds exactly two, so no other kind laughs along with
  // the two named above. The casts rely on the families being numbered from 0 without gaps.
  int laughing = 0;
  for (int t = 0; t < kEnemyTypeCount; ++t)
    for (int s = 0; s < SubKindCount(static_cast<EnemyType>(t)); ++s)
      laughing += laughs(static_cast<EnemyType>(t), s, 2) ? 1 : 0;
  EXPECT_EQ(laughing, 2);
}

// AirBasic has 23 sub-kinds, 0 to 22, so -1 and 23 lie just outside either end. The loss of 150
// for ground enemies belongs to the family, not to the sub-kind: 90 + 6 x 50 - 150 = 240 even for
// the stray value 7.
TEST(EnemyHealth, ASubKindOutsideItsFamilyAddsNothing) {
  // AirBasic at level 0: 110 with no bonus, whatever the stray sub-kind value.
  for (int sub : {-1, 23, 1000})
    EXPECT_EQ(WorkOutEnemyHealth(EnemyType::AirBasic, sub, AllAt(0), 1, 5).health, 110) << sub;
  // A ground enemy still loses 150 below a trusted max stage of 2.
  EXPECT_EQ(WorkOutEnemyHealth(EnemyType::GroundAndWaterMobile, 7, AllAt(0), 1, 1).health, 240);
}

TEST(EnemyNumbers, BulletDamageByStage) {
  // The plane's level-1 health value is 1100: 1100 x 0.02 = 22, then 20 a stage.
  ASSERT_EQ(profile::MainPlaneTables().healthValues[1], 1100);
  // Stage 1 adds nothing to the 22; stage 10 adds nine steps, 22 + 180 = 202. The check of 1100
  // comes first because all three results rest on it.
  EXPECT_EQ(EnemyBulletDamage(1), 22);
  EXPECT_EQ(EnemyBulletDamage(2), 42);
  EXPECT_EQ(EnemyBulletDamage(10), 202);
}

TEST(EnemyNumbers, RamCostsTheEnemysHealthAtMost500) {
  EXPECT_EQ(RamDamage(200), 200);
  // The limit itself: 500 is still the full health, and anything above it costs the same 500.
  EXPECT_EQ(RamDamage(500), 500);
  EXPECT_EQ(RamDamage(4000), 500);
  EXPECT_EQ(RamDamage(0), 0);
}

TEST(EnemyNumbers, AHitOfExactlyTheHealthLeftLeavesItStandingAtZero) {
  struct Case {
    int health, damage, after;
    bool dies;
  } const cases[] = {
      {110, 50, 60, false},
      {110, 110, 0, false},  // exactly the health left
      {0, 1, 0, true},       // the next hit kills
      {110, 111, 0, true},
      {4999, kRamAndShieldDamage, 0, true},  // the shield kills anything below 5000
      {5000, kRamAndShieldDamage, 0, false},
      {4580, kRamAndShieldDamage, 0, true},
  };
  // An enemy dies only when the damage is greater than its health, and the health never goes below
  // 0: 110 - 111 gives 0, not -1. Zero health is therefore found on both standing and dying
  // enemies, and callers have to read the dies flag to tell them apart.
  for (const Case& c : cases) {
    HitOutcome h = ApplyHit(c.health, c.damage);
    EXPECT_EQ(h.health, c.after) << c.health << " - " << c.damage;
    EXPECT_EQ(h.dies, c.dies) << c.health << " - " << c.damage;
  }
}

TEST(EnemyNumbers, DeathPaysTwentyFiveAStageAndZeroToFourStars) {
  EXPECT_EQ(DeathScore(1), 25);
  EXPECT_EQ(DeathScore(4), 100);
  EXPECT_EQ(DeathScore(10), 250);

  kp::Engine engine(kptest::ConfigFor(kptest::DataDir("engine")));  // owns the generator
  kp::Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) seen.insert(DrawDeathStars());
  // Comparing whole sets checks two things at once: 500 draws met each number from 0 to 4, and
  // none fell outside.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

// The air kinds tested share one sound, while ground and water kinds go by sub-kind: both turrets
// sound alike, and a static and a driving tank share theirs across two families. The catapult has
// no sound, so a caller must be ready for null.
TEST(EnemyNumbers, EachKindHasItsExplosionSound) {
  struct Case {
    EnemyType type;
    int sub;
    const char* sound;
  } const cases[] = {
      {EnemyType::AirBasic, Sub(AirBasic::AirBasic16Loop), "Play_EnemyPlaneExplode"},
      {EnemyType::AirIntermediate, Sub(AirIntermediate::AirIntermediate13Helicopter),
       "Play_EnemyPlaneExplode"},
      {EnemyType::AirAdvanced, Sub(AirAdvanced::AirAdvanced1Tesla), "Play_EnemyPlaneExplode"},
      {EnemyType::GroundAndWaterStatic, Sub(GroundAndWaterStatic::TankStatic), "Play_TankExplode"},
      {EnemyType::GroundAndWaterStatic, Sub(GroundAndWaterStatic::Turret1), "Play_TurretExplode"},
      {EnemyType::GroundAndWaterStatic, Sub(GroundAndWaterStatic::Turret2), "Play_TurretExplode"},
      {EnemyType::GroundAndWaterStatic, Sub(GroundAndWaterStatic::Catapult), nullptr},
      {EnemyType::GroundAndWaterMobile, Sub(GroundAndWaterMobile::TankMobile), "Play_TankExplode"},
      {EnemyType::GroundAndWaterMobile, Sub(GroundAndWaterMobile::ShipMobile), "Play_ShipExplode"},
  };
  for (const Case& c : cases)  // a null expectation matches only a null answer
    EXPECT_STREQ(DeathExplosionSound(c.type, c.sub), c.sound) << "sub-kind " << c.sub;
}
