// The tutorial enemy's numbers beside the game's: health by the plane's health level rather than
// its main gun, goblin planes with only that table and the bonus of their sub-kind's pair, the
// other families the sum of their seven tables without bonus, and no stage term; the bullet's
// damage from the stage and the tutorial's health table.
#include <gtest/gtest.h>

#include "profile/PlaneTables.h"
#include "profile/ProfileKeys.h"
#include "world/EnemyStats.h"

using namespace world;

namespace {

profile::Levels LevelsOf(int health, int mainGun, int others) {
  profile::Levels l;
  l.fill(others);
  l[profile::kHealthLvl] = health;
  l[profile::kMainGunLvl] = mainGun;
  return l;
}

TEST(TutorialEnemyHealth, FollowsTheHealthLevelWithoutStageBesideTheGamesRule) {
  struct Case {
    const char* what;
    EnemyType type;
    int sub;
    int health, mainGun, others;  // the plane's levels
    int stage, trustedMaxStage;   // the game's rule only
    int game, tutorial;
  };
  const Case cases[] = {
      // Goblin plane tables: main 50, 100, 200 ... 1000; others 10, 20 ... 110.
      {"the main gun at 10 counts only in the game", EnemyType::AirBasic, 0, 0, 10, 0, 1, 2,
       1000 + 6 * 10 + 50, 50 + 10},
      {"the other weapons and the stage count only in the game", EnemyType::AirBasic, 3, 5, 0, 10,
       5, 2, 50 + 6 * 110 + 50 + 80, 500 + 15},
      {"the last pair's bonus, stage 9", EnemyType::AirBasic, 15, 10, 0, 0, 9, 2,
       50 + 6 * 10 + 45 + 160, 1000 + 45},
      {"no bonus past the pairs", EnemyType::AirBasic, 16, 2, 0, 0, 1, 2, 50 + 6 * 10 + 45, 200},
      // The kamikaze: main 100, 150, 300, 450 ... 1500; others 10, 25, 40 ...; bonus 350.
      {"other families: seven tables, no bonus, no stage", EnemyType::AirIntermediate, 16, 3, 10, 2,
       4, 3, 1500 + 6 * 40 + 350 + 60, 450 + 6 * 40},
      // A static tank: main 70, 130 ...; others 50, 100 ...; lowered by 150 before max stage 2.
      {"a ground enemy is not lowered", EnemyType::GroundAndWaterStatic, 3, 1, 0, 1, 1, 1,
       70 + 6 * 100 - 150, 130 + 6 * 100},
      // The advanced tesla: main 150 ...; others 20 ...; bonus 1000 always.
      {"not even the family that always takes its bonus", EnemyType::AirAdvanced, 0, 0, 0, 0, 3, 1,
       150 + 6 * 20 + 1000 + 40, 150 + 6 * 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    profile::Levels levels = LevelsOf(c.health, c.mainGun, c.others);
    EXPECT_EQ(WorkOutEnemyHealth(c.type, c.sub, levels, c.stage, c.trustedMaxStage).health, c.game);
    EnemyHealth tutorial = WorkOutTutorialEnemyHealth(c.type, c.sub, levels);
    EXPECT_EQ(tutorial.health, c.tutorial);
    EXPECT_FALSE(tutorial.laughs) << "the tutorial's kamikaze does not laugh";
  }
}

TEST(TutorialEnemyHealth, GoblinPlanesTakeTheBonusOfTheirPair) {
  const int pairs[][2] = {{0, 10},  {1, 10},  {2, 15},  {3, 15}, {6, 25}, {9, 30}, {10, 35},
                          {13, 40}, {14, 45}, {15, 45}, {16, 0}, {22, 0}, {-1, 0}};
  for (const auto& [sub, bonus] : pairs) EXPECT_EQ(TutorialAirBasicBonus(sub), bonus) << sub;
}

TEST(TutorialEnemyHealth, BulletDamageGrowsWithTheStageFromTheTutorialsHealthTable) {
  const profile::StatTables& tables = profile::TutorialPlaneTables();
  ASSERT_EQ(tables.healthValues[1], 1100);
  const int damage[][2] = {{1, 55}, {2, 110}, {5, 275}};
  for (const auto& [stage, expected] : damage) {
    EXPECT_EQ(TutorialEnemyBulletDamage(stage, tables), expected) << stage;
    // The game's rule on the same table: 2 % of it, 20 more a stage.
    EXPECT_EQ(EnemyBulletDamage(stage, tables), 22 + 20 * (stage - 1)) << stage;
  }
}

}  // namespace
