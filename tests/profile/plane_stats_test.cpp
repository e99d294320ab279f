// The stat tables and what the player plane works out from them when it is created.
#include <set>

#include "profile/PlaneStats.h"
#include "profile/ProfileKeys.h"
#include "profile/StageProgress.h"
#include "tests/profile/ProfileTestSupport.h"

using KP = KobbinPlane;
using namespace profile;

namespace {

// Every test gets a fresh engine and goes through the base fixture's reset before and after it, so
// levels, stages or stored values set in one test cannot reach the next.
class PlaneStats : public kptest::ProfileFixture {};

// The combat values of the game's plane, worked out again from its levels.
void DerivePlaneStats() {
  KobbinPlaneState& p = MainRun().kobbinPlane;
  // The cast makes this assign only the CombatValues part of the state, so levels, purse and
  // collectables stay as they are. `tables` is dereferenced unchecked and must already be set.
  static_cast<CombatValues&>(p) = DeriveCombatValues(PlaneLevels(p), *p.tables);
}

Levels AllAt(int level) {
  Levels l;
  l.fill(level);
  return l;
}

}  // namespace

TEST_F(PlaneStats, NewProfileGivesTheLevelZeroPlane) {
  CreatePlane();
  EXPECT_EQ(MainRun().kobbinPlane.health, 1000);
  EXPECT_EQ(MainRun().kobbinPlane.healthStart, 1000);
  EXPECT_EQ(MainRun().kobbinPlane.armor, 0);
  EXPECT_EQ(MainRun().kobbinPlane.armorStart, 0);
  EXPECT_EQ(MainRun().kobbinPlane.mainGunDamage, 50);
  EXPECT_EQ(MainRun().kobbinPlane.wingGunDamage, 0);
  EXPECT_EQ(MainRun().kobbinPlane.sideGunDamage, 0);
  for (float d : {MainRun().kobbinPlane.magnetDuration, MainRun().kobbinPlane.shieldDuration,
                  MainRun().kobbinPlane.doubleStarsDuration})
    EXPECT_FLOAT_EQ(d, 4.0f);
  for (int d : {MainRun().kobbinPlane.bombDamage, MainRun().kobbinPlane.teslaDamage,
                MainRun().kobbinPlane.laserDamage, MainRun().kobbinPlane.bladesDamage})
    EXPECT_EQ(d, 0);
  // Twelve levels at 0 count as tier 1 each, so the sum is 12.
  EXPECT_EQ(MainRun().kobbinPlane.enemyLevelIndex, 12);
  EXPECT_EQ(MainRun().kobbinPlane.collectables, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(PlaneStats, EachStatComesFromItsOwnTableAndLevel) {
  Levels l = kptest::SampleLevels();  // health 3, armor 10, main 0, wing 7, side 1, magnet 4,
                                      // shield 9, double 2, laser 6, tesla 8, blades 5, bomb 10
  SetPlaneLevels(MainRun().kobbinPlane, l);
  DerivePlaneStats();
  // Mostly different levels show up a stat read from the wrong position: health at level 3 is 1000
  // + 3 * 100 = 1300, and the magnet at level 4 lasts 4 + 4 = 8 seconds.
  EXPECT_EQ(MainRun().kobbinPlane.health, 1300);
  EXPECT_EQ(MainRun().kobbinPlane.armor, 1200);
  EXPECT_EQ(MainRun().kobbinPlane.mainGunDamage, 50);
  EXPECT_EQ(MainRun().kobbinPlane.wingGunDamage, 85);
  EXPECT_EQ(MainRun().kobbinPlane.sideGunDamage, 25);
  EXPECT_FLOAT_EQ(MainRun().kobbinPlane.magnetDuration, 8.0f);
  EXPECT_FLOAT_EQ(MainRun().kobbinPlane.shieldDuration, 13.0f);
  EXPECT_FLOAT_EQ(MainRun().kobbinPlane.doubleStarsDuration, 6.0f);
  EXPECT_EQ(MainRun().kobbinPlane.laserDamage, 105);
  EXPECT_EQ(MainRun().kobbinPlane.teslaDamage, 85);
  EXPECT_EQ(MainRun().kobbinPlane.bladesDamage, 350);
  EXPECT_EQ(MainRun().kobbinPlane.bombDamage, 800);

  // The irregular steps at the top of the tables.
  SetPlaneLevels(MainRun().kobbinPlane, AllAt(10));
  DerivePlaneStats();
  EXPECT_EQ(MainRun().kobbinPlane.laserDamage, 180);
  EXPECT_EQ(MainRun().kobbinPlane.teslaDamage, 120);
  // The bomb's steps widen near the top: 375 at level 5, 600 at level 8, then 700 and 800.
  const auto& bomb = MainPlaneTables().bombDamageValues;
  for (int lvl = 5; lvl <= 8; ++lvl) EXPECT_EQ(bomb[lvl] - bomb[lvl - 1], 75) << lvl;
  for (int lvl = 9; lvl <= 10; ++lvl) EXPECT_EQ(bomb[lvl] - bomb[lvl - 1], 100) << lvl;
}

TEST_F(PlaneStats, UpgradeTiersAndTheirSum) {
  // Indexed by level: tier 2 begins at 4 and tier 3 at 7, one level before the main gun's last
  // set, which begins at 8.
  const int tiers[11] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
  for (int lvl = 0; lvl <= 10; ++lvl) EXPECT_EQ(UpgradeTier(lvl), tiers[lvl]) << "level " << lvl;
  struct Case {
    Levels levels;
    int sum;
  };
  for (const Case& c :
       {Case{AllAt(0), 12}, Case{AllAt(3), 12}, Case{AllAt(4), 24}, Case{AllAt(10), 36},
        Case{kptest::SampleLevels(), 1 + 3 + 1 + 3 + 1 + 2 + 3 + 1 + 2 + 3 + 2 + 3}}) {
    SetPlaneLevels(MainRun().kobbinPlane, c.levels);
    EXPECT_EQ(KP::CalculateEnemyIndex(MainRun().kobbinPlane), c.sum);
  }
  Levels one{};
  // Raises one level at a time to 7, which is tier 3, and leaves eleven at tier 1: 11 + 3 = 14. A
  // position left out of the sum would show here by name.
  for (int pos = 0; pos < kLevelCount; ++pos) {
    one.fill(0);
    one[pos] = 7;
    SetPlaneLevels(MainRun().kobbinPlane, one);
    EXPECT_EQ(KP::CalculateEnemyIndex(MainRun().kobbinPlane), 14)
        << "every level counts: " << kLevelNames[pos];
  }
}

TEST_F(PlaneStats, ArmorPickUpsOnlyForAPlaneWithArmor) {
  for (int armor : {0, 1, 10}) {
    SetPlaneLevels(MainRun().kobbinPlane, {});
    MainRun().kobbinPlane.armorLvl = armor;
    // Saved before the plane is created, so the store and the run state agree on the armor level.
    KP::SavePlaneState(MainRun().kobbinPlane);
    MainRun().kobbinPlane.collectables = {9, 9, 9};  // left over from the previous run
    CreatePlane();
    std::vector<int> expected{1, 2, 3, 4};
    // Armor level 1 is already enough to add pick-up 5. The exact match also proves that creation
    // replaces the old list instead of appending to it.
    if (armor >= 1) expected.push_back(5);
    EXPECT_EQ(MainRun().kobbinPlane.collectables, expected) << "armor " << armor;
  }
}

TEST_F(PlaneStats, MaceDamageGrowsWithTheStage) {
  EXPECT_EQ(MaceDamage(1), 165);
  EXPECT_EQ(MaceDamage(2), 330);
  EXPECT_EQ(MaceDamage(10), 1650);
  MainRun().levelGenerator.currentStage = 3;
  MainRun().levelGenerator.checkpoint = true;
  // Creation takes the current stage from the run state: 3 * 165 = 495.
  EXPECT_EQ(CreatePlane()->maceDamage, 495);
}

TEST_F(PlaneStats, DropIntervalRangeDependsOnMaxStage) {
  auto drawn = [&] {
    std::set<int> seen;
    // The draws are random, so the set is filled from 2000 of them, enough that a missing value
    // points to the range and not to chance.
    for (int i = 0; i < 2000; ++i) seen.insert(DrawDropInterval());
    return seen;
  };
  std::set<int> before = drawn();
  EXPECT_EQ(*before.begin(), 8);
  EXPECT_EQ(*before.rbegin(), 15);
  // The set is sorted, so its ends are the smallest and largest draw. Eight distinct values from 8
  // to 15 mean both limits are included and nothing between is skipped.
  EXPECT_EQ(before.size(), 8u);

  WriteMaxStage(1);
  std::set<int> after = drawn();
  EXPECT_EQ(*after.begin(), 15);
  EXPECT_EQ(*after.rbegin(), 25);
  // Likewise 15 to 25 with both ends is 25 - 15 + 1 = 11 values.
  EXPECT_EQ(after.size(), 11u);

  CreatePlane();
  // The plane holds a single draw, so only its range can be checked. It was created after the max
  // stage was written, hence the longer interval.
  EXPECT_GE(MainRun().kobbinPlane.collectableNumber, 15);
  EXPECT_LE(MainRun().kobbinPlane.collectableNumber, 25);
}
