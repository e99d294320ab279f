// The combat values of both table sets at levels 0, 5 and 10: the figures the design tables
// give, the guns and their rates, and the plane sprite.
#include <gtest/gtest.h>

#include "profile/PlaneStats.h"
#include "profile/PlaneTables.h"

using namespace profile;

namespace {

// Where a plane's guns come from and how fast they fire.
struct Guns {
  const char *mainPool, *mainShown, *wingPool, *wingShown, *sidePool;  // "" not owned
  float mainRate, wingRate;  // 0.425 s less the level's cut; the side gun keeps 0.425
  int armorSprite;
};

// The gun sets the rows expect, in the order of their names.
enum GunSet { kGame0, kGame5, kGame10, kTutorial };
const Guns kGunSets[] = {
    // The game's, with every level at 0, 5 and 10.
    {"Bullets/BulletPool0", "GunsHolder/MainGuns/Level1", "", "", "", 0.425f, 0.425f, 0},
    {"Bullets/BulletPool5", "GunsHolder/MainGuns/Level3", "Bullets/WingBulletPool5",
     "GunsHolder/WingGuns/Level2", "Bullets/SideBulletPool5", 0.3f, 0.3f, 2},
    {"Bullets/BulletPool10", "GunsHolder/MainGuns/Level4", "Bullets/WingBulletPool10",
     "GunsHolder/WingGuns/Level3", "Bullets/SideBulletPool10", 0.175f, 0.175f, 3},
    // The tutorial's at every level.
    {"TutorialBullets/TutorialBulletPool10", "GunsHolder/MainGuns/Level4",
     "TutorialBullets/TutorialWingBulletPool10", "GunsHolder/WingGuns/Level3",
     "TutorialBullets/TutorialSideBulletPool10", 0.175f, 0.175f, 3},
};

struct Row {
  const char* set;
  const StatTables& tables;
  int level;
  int health, armor, mainGun, wingAndSideGun;
  float duration;
  int bomb, laser, tesla, blades;
  GunSet guns;
};

const Row kRows[] = {
    {"game", MainPlaneTables(), 0, 1000, 0, 50, 0, 4, 0, 0, 0, 0, kGame0},
    {"game", MainPlaneTables(), 5, 1500, 700, 175, 65, 9, 375, 90, 55, 350, kGame5},
    {"game", MainPlaneTables(), 10, 2000, 1200, 300, 115, 14, 800, 180, 120, 600, kGame10},
    // The tutorial's plane has its own health, armor and super-weapon tables, and every gun at
    // the top level whatever the profile says.
    {"tutorial", TutorialPlaneTables(), 0, 2000, 0, 50, 0, 4, 500, 150, 100, 100, kTutorial},
    {"tutorial", TutorialPlaneTables(), 5, 1500, 750, 175, 65, 9, 650, 500, 375, 350, kTutorial},
    {"tutorial", TutorialPlaneTables(), 10, 2000, 1000, 300, 115, 14, 1150, 875, 625, 600,
     kTutorial},
};

}  // namespace

TEST(CombatValues, BothTableSetsAtLevelsZeroFiveAndTen) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(std::string(r.set) + " tables, every level " + std::to_string(r.level));
    Levels levels;
    levels.fill(r.level);
    CombatValues c = DeriveCombatValues(levels, r.tables);
    const Guns& g = kGunSets[r.guns];
    EXPECT_EQ(c.health, r.health);
    EXPECT_EQ(c.healthStart, r.health);
    EXPECT_EQ(c.armor, r.armor);
    EXPECT_EQ(c.armorStart, r.armor);
    EXPECT_EQ(c.mainGunDamage, r.mainGun);
    EXPECT_EQ(c.wingGunDamage, r.wingAndSideGun);
    EXPECT_EQ(c.sideGunDamage, r.wingAndSideGun);
    for (float d : {c.magnetDuration, c.shieldDuration, c.doubleStarsDuration})
      EXPECT_FLOAT_EQ(d, r.duration);
    EXPECT_EQ(c.bombDamage, r.bomb);
    EXPECT_EQ(c.laserDamage, r.laser);
    EXPECT_EQ(c.teslaDamage, r.tesla);
    EXPECT_EQ(c.bladesDamage, r.blades);

    EXPECT_TRUE(c.mainGun.owned);
    EXPECT_EQ(c.mainGun.pool, g.mainPool);
    EXPECT_EQ(c.mainGun.shown, g.mainShown);
    EXPECT_EQ(c.wingGun.owned, *g.wingPool != 0);
    EXPECT_EQ(c.wingGun.pool, g.wingPool);
    EXPECT_EQ(c.wingGun.shown, g.wingShown);
    EXPECT_EQ(c.sideGun.owned, *g.sidePool != 0);
    EXPECT_EQ(c.sideGun.pool, g.sidePool);
    EXPECT_EQ(c.sideGun.shown, *g.sidePool ? "GunsHolder/SideGuns" : "");
    EXPECT_NEAR(0.425f - c.mainGun.fireRateCut, g.mainRate, 1e-6);
    EXPECT_NEAR(0.425f - c.wingGun.fireRateCut, g.wingRate, 1e-6);
    EXPECT_FLOAT_EQ(c.sideGun.fireRateCut, 0);
    EXPECT_EQ(c.armorSpriteTier, g.armorSprite);
  }
}

TEST(CombatValues, WeaponConstantsOfBothSets) {
  struct Case {
    const StatTables& t;
    int tesla, laser, blades, bomb;
  };
  for (const Case& c : {Case{MainPlaneTables(), 400, 400, 200, 600},
                        Case{TutorialPlaneTables(), 100, 200, 150, 300}}) {
    EXPECT_EQ(c.t.teslaWeaponPrice, c.tesla);
    EXPECT_EQ(c.t.laserWeaponPrice, c.laser);
    EXPECT_EQ(c.t.bladesWeaponPrice, c.blades);
    EXPECT_EQ(c.t.bombWeaponPrice, c.bomb);
    EXPECT_FLOAT_EQ(c.t.teslaDuration, 3.0f);
    EXPECT_FLOAT_EQ(c.t.laserDuration, 5.0f);
    EXPECT_FLOAT_EQ(c.t.bladesDuration, 7.0f);
    EXPECT_EQ(c.t.allowedKeepPlayingNumber, 1);
  }
}

// The armor sprites and the gun sets change at the level edges.
TEST(CombatValues, GunSetsAndArmorSpritesChangeAtTheirLevelEdges) {
  struct Case {
    int level;
    const char *main, *wing;
    int armor;
  };
  for (const Case& c : {Case{1, "Level2", "Level1", 0}, Case{3, "Level2", "Level1", 0},
                        Case{4, "Level3", "Level2", 2}, Case{7, "Level3", "Level2", 2},
                        Case{8, "Level4", "Level3", 3}}) {
    Levels levels;
    levels.fill(c.level);
    CombatValues v = DeriveCombatValues(levels, MainPlaneTables());
    EXPECT_EQ(v.mainGun.shown, std::string("GunsHolder/MainGuns/") + c.main) << c.level;
    EXPECT_EQ(v.wingGun.shown, std::string("GunsHolder/WingGuns/") + c.wing) << c.level;
    EXPECT_EQ(v.armorSpriteTier, c.armor) << c.level;
  }
}
