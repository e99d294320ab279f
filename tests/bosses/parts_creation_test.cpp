// What a boss part is made with: the health of its kind from its boss (the "1" and "Small"
// holders pick the large wing turret and the small wing laser gun), its fire by the boss's
// level and its damage by the stage.
#include <gtest/gtest.h>

#include "bosses/parts/PlaneParts.h"
#include "bosses/parts/ShipParts.h"
#include "bosses/parts/TankParts.h"
#include "shell/RunState.h"
#include "tests/bosses/PartsRange.h"
#include "world/EnemyDamage.h"

namespace {

using kptest::PartsRange;

// The health values are set in the callback given to MakeBoss, not on the finished boss, because
// each part is expected to have taken its value by the time MakeBoss returns. Nothing here arms a
// part or runs a frame by hand before the comparison.
TEST_F(PartsRange, EachPartTakesTheHealthOfItsKindFromItsBoss) {
  // Every kind a different value, so a part that reads the wrong one shows it.
  BossVehicle* plane = MakeBoss("Fixture/PlaneBoss", [](BossVehicle& b) {
    auto& p = static_cast<BossPlane&>(b);
    // The hundreds digit tells the boss (1 plane, 2 ship, 3 tank) and the last digit the kind, so
    // a failure reading 103 where 104 was wanted names the field that was read by mistake.
    p.smallWingTurretHealth = 101, p.tailGunHealth = 102, p.wingTurretSmallHealth = 103;
    p.wingTurretLargeHealth = 104, p.wingLaserGunSmallHealth = 105;
    p.wingLaserGunLargeHealth = 106, p.mainGunHealth = 107;
  });
  BossVehicle* ship = MakeBoss("Fixture/ShipBoss", [](BossVehicle& b) {
    auto& s = static_cast<BossShip&>(b);
    s.turretBottomHealth = 201, s.bottomGunHealth = 202, s.turretMiddleHealth = 203;
    s.mainGunHealth = 204;
  });
  BossVehicle* tank = MakeBoss("Fixture/TankBoss", [](BossVehicle& b) {
    auto& t = static_cast<BossTank&>(b);
    t.turretBottomHealth = 301, t.cannonHealth = 302, t.mainGunHealth = 303;
  });
  ASSERT_TRUE(plane && ship && tank);
  auto& p = static_cast<BossPlane&>(*plane);
  auto& s = static_cast<BossShip&>(*ship);
  auto& t = static_cast<BossTank&>(*tank);
  struct Case {
    const char* part;
    BossVehicle* boss;
    const char* path;
    // A reference, not a copy: the comparison reads the boss's field as it stands after creation.
    // If creation changed the field, the expected value follows it. The boss must outlive the
    // table.
    const int& kind;  // the boss's value it must take (as the boss left it at its creation)
  };
  // The same part name sits under different holders here. WingTurret appears under
  // WingTurretHolder1Left and WingTurretHolderLeft and must come out as 104 and 103, so the choice
  // can only rest on the holder.
  const Case cases[] = {
      {"small wing turret", plane, "SmallWingTurretHolder/Turret/SmallWingTurret",
       p.smallWingTurretHealth},
      {"tail gun", plane, "TailGunHolder/Gun/TailGun", p.tailGunHealth},
      {"wing turret on a \"1\" holder: large", plane, "WingTurretHolder1Left/Turret/WingTurret",
       p.wingTurretLargeHealth},
      {"wing turret on another holder: small", plane, "WingTurretHolderLeft/Turret/WingTurret",
       p.wingTurretSmallHealth},
      {"wing laser gun on a \"Small\" holder: small", plane,
       "WingLaserGunSmallHolder/Gun/WingLaserGun", p.wingLaserGunSmallHealth},
      {"wing laser gun on another holder: large", plane, "WingLaserGunHolder/Gun/WingLaserGun",
       p.wingLaserGunLargeHealth},
      {"plane main gun", plane, "MainGunHolder/MainGun", p.mainGunHealth},
      {"bottom turret", ship, "BottomTurretHolder/Turret/BottomTurret", s.turretBottomHealth},
      {"bottom laser gun", ship, "BottomLaserGunHolder/Gun/BottomLaserGun", s.bottomGunHealth},
      {"middle turret", ship, "MiddleTurretHolderLeft/Turret/MiddleTurret", s.turretMiddleHealth},
      {"ship main gun", ship, "MainGunHolder/ShipMainGun", s.mainGunHealth},
      {"tank bottom turret", tank, "BottomTurretTankHolder/Turret/BottomTurretTank",
       t.turretBottomHealth},
      {"cannon", tank, "CannonHolder/Mount/Pipes/CannonTank", t.cannonHealth},
      {"tank main gun", tank, "MainGunHolder/TankMainGun", t.mainGunHealth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    BossPart* part = PartOf<BossPart>(c.boss, c.path);
    // A path that finds no part ends the whole test here, so the rows after it are not tried.
    ASSERT_NE(part, nullptr);
    // Equality alone would also pass if the boss's field and the part's health were both left at
    // 0.
    EXPECT_GT(c.kind, 0);
    EXPECT_EQ(part->health, c.kind);
  }
}

// The boss's level and the stage are varied apart from each other, so a value taken from the wrong
// one of the two fails in some row.
TEST_F(PartsRange, TurretsFireByTheBossLevelAndHitByTheStage) {
  struct Case {
    int bossLevel, stage;
    float fireRate;
    int burstLimit;
    float burstDelay, bulletSpeed;
    int smallTurretDamage, wingTurretDamage;
  };
  // The damage grows by 10 a stage: 10 + 10 * stage for the small turret and 20 + 10 * stage for
  // the wing turret. At stage 4 that gives 50 and 60, whatever the boss's level.
  const Case cases[] = {
      {1, 1, 0.4f, 5, 3.5f, 5, 20, 30},
      {2, 4, 0.2f, 5, 2.5f, 10, 50, 60},
      {3, 7, 0.2f, 10, 2.5f, 10, 80, 90},
      {4, 2, 0.4f, 5, 3.5f, 7, 30, 40},  // no such level: the defaults stay, and the speed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bossLevel);
    Load();
    MainRun().levelGenerator.currentStage = c.stage;
    // 7 is a speed that no level sets (they give 5 or 10), so finding it unchanged in the level 4
    // row shows that nothing wrote it. It has to be set before MakeBoss, as creating the turrets
    // may overwrite it.
    MainRun().smallWingTurretBullet.speed = 7;
    BossVehicle* boss = MakeBoss("Fixture/PlaneBoss", [&](BossVehicle& b) {
      b.bossLevel = c.bossLevel;
      static_cast<BossPlane&>(b).smallWingTurretHealth = 100;
    });
    auto* small = PartOf<TurretPart>(boss, "SmallWingTurretHolder/Turret/SmallWingTurret");
    auto* wing = PartOf<TurretPart>(boss, "WingTurretHolderLeft/Turret/WingTurret");
    ASSERT_TRUE(small && wing);
    // Both kinds of turret share one firing schedule and differ only in damage, which is checked
    // separately below.
    for (TurretPart* turret : {small, wing}) {
      EXPECT_FLOAT_EQ(turret->fireRate, c.fireRate);
      EXPECT_EQ(turret->burstLimit, c.burstLimit);
      EXPECT_FLOAT_EQ(turret->burstDelay, c.burstDelay);
    }
    // The bullet's speed lives in the run state and not on the turret, so one boss's level changes
    // it for every user of that bullet.
    EXPECT_FLOAT_EQ(MainRun().smallWingTurretBullet.speed, c.bulletSpeed);
    EXPECT_EQ(small->damage, c.smallTurretDamage);
    EXPECT_EQ(wing->damage, c.wingTurretDamage);
  }
}

TEST_F(PartsRange, BeamsBurnFor100AndMainGunShellsByStageAndBoss) {
  // The stage is set before any boss is made, because the shell damage is compared without arming
  // the guns. At stage 4 the plane's gun must have 80, and those of the ship and the tank 110.
  MainRun().levelGenerator.currentStage = 4;
  BossVehicle* plane = MakeBoss("Fixture/PlaneBoss");
  BossVehicle* ship = MakeBoss("Fixture/ShipBoss");
  BossVehicle* tank = MakeBoss("Fixture/TankBoss");
  ASSERT_TRUE(plane && ship && tank);
  for (const char* beam : {"TailGunHolder/Laser/Beam/Burn", "WingLaserGunHolder/Laser/Beam/Burn"})
    EXPECT_EQ(plane->object().Find(beam)->Get<EnemyDamage>()->damage, 100) << beam;
  EXPECT_EQ(tank->object().Find("CannonHolder/Laser/Beam/Burn")->Get<EnemyDamage>()->damage, 100);
  // The damage of 100 is kept twice, on the beam's Burn object and on the laser part itself, and
  // the two must agree.
  EXPECT_EQ(PartOf<LaserPart>(plane, "TailGunHolder/Gun/TailGun")->damage, 100);
  struct Case {
    BossVehicle* boss;
    const char* gun;
    int regularDamage;
  };
  for (const Case& c :
       {Case{plane, "MainGunHolder/MainGun", 80}, Case{ship, "MainGunHolder/ShipMainGun", 110},
        Case{tank, "MainGunHolder/TankMainGun", 110}}) {
    SCOPED_TRACE(c.gun);
    auto* gun = PartOf<MainGunPart>(c.boss, c.gun);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->regularDamage, c.regularDamage);
    // The fire event holds its own copy of the figure, so a change to the gun's value alone would
    // leave this one behind.
    EXPECT_EQ(gun->fireEvent->regularDamage, c.regularDamage);
  }
}

}  // namespace
