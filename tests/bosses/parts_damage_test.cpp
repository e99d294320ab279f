// What a hit does to a part and to its boss's total, what each player weapon does by its tag,
// a beam's ticks, and the fall of a turret and of a main gun.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/BossStars.h"
#include "bosses/parts/PlaneParts.h"
#include "bosses/parts/ShipParts.h"
#include "plane/KobbinPlane.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "shell/RunState.h"
#include "tests/bosses/PartsRange.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using kptest::PartsRange;

constexpr const char* kSmallTurret = "SmallWingTurretHolder/Turret/SmallWingTurret";

// TakeDamage is called directly on parts that were never armed. Arming decides whether contacts
// count, as a later test shows, but does not hold back this call.
TEST_F(PartsRange, AHitLowersTheTotalByWhatThePartHadLeftAtMost) {
  struct Case {
    const char* what;
    const char* boss;
    const char* part;
    int partHealth, total;
    std::vector<int> hits;
    int playerHealth;
    int partAfter, totalAfter;
    bool falls;
  };
  // The total loses the smaller of the hit and what the part had left, and nothing once the part
  // is at or below 0. With hits of 50, 50 and 10 on 30 left, the part goes to -20, -70 and -80,
  // while the total drops by 30 once and stays at 970. The plane's main gun is the exception: its
  // killing hit sets both its own health and the total to 0.
  const Case cases[] = {
      {"a hit of 50 on 30 left lowers the total by 30",
       "Fixture/PlaneBoss",
       kSmallTurret,
       30,
       1000,
       {50},
       1000,
       -20,
       970,
       true},
      {"a hit below what is left lowers both by the hit",
       "Fixture/PlaneBoss",
       kSmallTurret,
       100,
       1000,
       {50},
       1000,
       50,
       950,
       false},
      {"the plane's main gun: its killing hit takes the total to 0",
       "Fixture/PlaneBoss",
       "MainGunHolder/MainGun",
       30,
       1000,
       {50},
       1000,
       0,
       0,
       true},
      {"the ship's main gun falls as the turrets do",
       "Fixture/ShipBoss",
       "MainGunHolder/ShipMainGun",
       30,
       1000,
       {50},
       1000,
       -20,
       970,
       true},
      {"a main gun shot down while the player is down stands",
       "Fixture/ShipBoss",
       "MainGunHolder/ShipMainGun",
       30,
       1000,
       {50},
       0,
       -20,
       970,
       false},
      {"and its next hits lower the total no further, nor raise it",
       "Fixture/ShipBoss",
       "MainGunHolder/ShipMainGun",
       30,
       1000,
       {50, 50, 10},
       0,
       -80,
       970,
       false},
      {"the plane's main gun while the player is down: the total at 0, and there it stays",
       "Fixture/PlaneBoss",
       "MainGunHolder/MainGun",
       30,
       1000,
       {50, 50},
       0,
       0,
       0,
       false},
      {"the total never falls below 0",
       "Fixture/PlaneBoss",
       kSmallTurret,
       30,
       10,
       {50},
       1000,
       -20,
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    BossVehicle* boss = MakeBoss(c.boss);
    auto* part = PartOf<BossPart>(boss, c.part);
    ASSERT_NE(part, nullptr);
    part->health = c.partHealth;
    boss->health = c.total;
    // The fall of a turret takes one off currentWave, so the boss starts with waves to spare.
    boss->currentWave = 5;
    // The player's health decides whether a main gun may fall, so it must be in place before the
    // first hit.
    MainRun().kobbinPlane.health = c.playerHealth;
    for (int hit : c.hits) part->TakeDamage(hit);
    EXPECT_EQ(part->health, c.partAfter);
    EXPECT_EQ(boss->health, c.totalAfter);
    // Destroyed is not the same as having no health left: a main gun at -80 still stands if the
    // player was down when it was hit.
    EXPECT_EQ(part->Destroyed(), c.falls);
    // A part that stands flashes; one that falls shows its wreck.
    kp::Object* flash = part->object().Find("TurretHit");
    // Turrets name their flash TurretHit and main guns MainGunHit, so the second name is tried
    // only when the first is not found.
    if (!flash) flash = part->object().Find("MainGunHit");
    EXPECT_EQ(Shown(flash), !c.falls);
    // Seven frames at 60 a second are about 0.117 s, just past the flash's 0.1 s.
    Frames(7);
    EXPECT_FALSE(Shown(flash)) << "the flash lasts 0.1 s";
  }
}

// Each weapon gets its own damage from 11 to 17, so a tag that leads to the wrong field of the
// player's state shows up in the sum taken.
TEST_F(PartsRange, EachWeaponHurtsAPartByItsTag) {
  struct Case {
    const char* weapon;
    int damage;  // per hit
    bool beam;   // at once and every 0.1 s while it touches
    bool goesOut;
  };
  // Shots hurt once and go out on contact. The blast and the saw hurt once and stay, the beam and
  // the tesla field hurt repeatedly, and the shield and the cloud do nothing to a part.
  const Case cases[] = {
      {"MainShot", 11, false, true},   {"WingShot", 12, false, true},
      {"SideShot", 13, false, true},   {"BombBlast", 14, false, false},
      {"BladeSaw", 15, false, false},  {"LaserBeam", 16, true, false},
      {"TeslaField", 17, true, false}, {"ShieldBubble", 0, false, false},
      {"Cloud", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    Load();
    KobbinPlaneState& p = MainRun().kobbinPlane;
    p.mainGunDamage = 11, p.wingGunDamage = 12, p.sideGunDamage = 13, p.bombDamage = 14;
    p.bladesDamage = 15, p.laserDamage = 16, p.teslaDamage = 17;
    BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
    auto* part = PartOf<BossPart>(boss, kSmallTurret);
    // Far more than any row takes (at most 5 * 17 = 85), so the part never falls and its health
    // counts the damage exactly.
    part->health = 100000;
    boss->health = 1000000;
    // Without arming, the contacts below would take nothing from the part.
    Arm(part);
    kp::Vec3 at = part->transform().Position();
    kp::Object* weapon = Named(c.weapon);
    // Frame by frame: the beam's ticks land at the contact's first step and every 0.1 s.
    kp::Vec3 home = weapon->transform.Position();
    weapon->transform.SetPosition(at);
    std::vector<int> tickFrames;
    int last = part->health;
    // The weapon stays for frames 0 to 29. With a tick every 6 frames, a beam lands at frames 0,
    // 6, 12, 18 and 24, and the sixth tick would be due at frame 30, just after the weapon is
    // moved away.
    for (int f = 0; f < 30; ++f) {
      Frames(1);
      if (part->health != last) tickFrames.push_back(f);
      last = part->health;
      if (f == 0) {
        EXPECT_EQ(weapon->ActiveSelf(), !c.goesOut);
      }
    }
    weapon->transform.SetPosition(home);
    // The weapon is switched on again only after it has been moved home. A shot revived while
    // still on the part could hit it a second time.
    weapon->SetActive(true);
    // Half a second more with nothing touching the part gives a tick that was not cancelled time
    // to show in the sum.
    Frames(30);
    int taken = 100000 - part->health;
    if (c.beam) {
      ASSERT_EQ(tickFrames.size(), 5u);  // at 0, 0.1, 0.2, 0.3, 0.4 s of half a second
      EXPECT_EQ(tickFrames.front(), 0);
      for (size_t i = 1; i < tickFrames.size(); ++i)
        EXPECT_EQ(tickFrames[i] - tickFrames[i - 1], 6);
      EXPECT_EQ(taken, 5 * c.damage) << "nothing after the beam went";
      EXPECT_FALSE(part->continuousDamage);
    } else {
      EXPECT_EQ(taken, c.damage);
    }
    // The boss's total must fall by exactly what the part took, ticks included.
    EXPECT_EQ(boss->health, 1000000 - taken);
  }
}

TEST_F(PartsRange, ABeamStopsWhenAnyObjectLeavesThePart) {
  MainRun().kobbinPlane.laserDamage = 10;
  MainRun().kobbinPlane.mainGunDamage = 1;
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
  auto* part = PartOf<BossPart>(boss, kSmallTurret);
  part->health = 100000;
  Arm(part);
  kp::Vec3 at = part->transform().Position();
  Named("LaserBeam")->transform.SetPosition(at);
  // Three frames let the first tick land, at frame 0, and end before the second, due at frame 6.
  Frames(3);
  // A shot comes and goes out: its contact ends, and the beam burns no more though it stays.
  Touch("MainShot", at, 1);
  // Read once the shot has gone, so the beam's first tick and the shot's own damage of 1 are
  // already counted.
  int after = part->health;
  // A beam still burning would land about five ticks of 10 in these 30 frames.
  Frames(30);
  EXPECT_EQ(part->health, after);
  EXPECT_FALSE(part->continuousDamage);
}

// The tag alone does not decide who is hurt. The same object, with its tag left as it is, is tried
// first on an enemy layer and then on its own.
TEST_F(PartsRange, TheBossesOwnFireUnderThePlayersTagsHurtsNoPart) {
  MainRun().kobbinPlane.laserDamage = MainRun().kobbinPlane.teslaDamage = 10;
  MainRun().kobbinPlane.bladesDamage = 10;
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
  auto* part = PartOf<BossPart>(boss, kSmallTurret);
  part->health = 100;
  Arm(part);
  for (const char* weapon : {"LaserBeam", "TeslaField", "BladeSaw"}) {
    SCOPED_TRACE(weapon);
    kp::Object* fire = Named(weapon);
    const std::string layer = fire->layer;
    fire->layer = "EnemyBullet";  // a boss laser, tesla field or blade
    // Twelve frames are long enough for a repeating beam to tick more than once, so fire wrongly
    // let through could not slip between ticks.
    Touch(weapon, part->transform().Position(), 12);
    EXPECT_EQ(part->health, 100);
    fire->layer = layer;  // the player's own weapon does hurt
    Touch(weapon, part->transform().Position(), 3);
    EXPECT_LT(part->health, 100);
    // Health is put back so that the exact comparison with 100 holds for the next weapon too.
    part->health = 100;
  }
}

TEST_F(PartsRange, AnUnarmedPartTakesNothing) {
  MainRun().kobbinPlane.mainGunDamage = 10;
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
  auto* part = PartOf<BossPart>(boss, kSmallTurret);
  part->health = 100;
  Touch("MainShot", part->transform().Position(), 3);
  EXPECT_EQ(part->health, 100);
  // The shot is not used up either: an unarmed part ignores the contact altogether, where an armed
  // one would make the shot go out.
  EXPECT_TRUE(Named("MainShot")->ActiveSelf());
}

TEST_F(PartsRange, AFallenTurretPaysStarsShowsItsWreckAndStopsFiring) {
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
  auto* turret = PartOf<TurretPart>(boss, kSmallTurret);
  ASSERT_NE(turret, nullptr);
  boss->currentWave = 5;
  Arm(turret);
  Frames(70);
  // Firing has to be under way first. Otherwise the later check that no Fire call is pending would
  // also pass for a turret that never began.
  ASSERT_TRUE(turret->IsInvoking("Fire"));
  // A hit of exactly what is left brings the health to 0, and that already counts as a fall.
  turret->TakeDamage(turret->health);
  kp::Object& root = boss->object();
  EXPECT_FALSE(root.Find("SmallWingTurretHolder/Turret")->ActiveSelf()) << "the gun is gone";
  EXPECT_TRUE(Shown(root.Find("SmallWingTurretHolder/DamagedTurret")));
  EXPECT_TRUE(Shown(root.Find("SmallWingDamaged")));
  EXPECT_FALSE(Shown(root.Find("SmallWingNormal")));
  EXPECT_TRUE(root.Find("SmallWingTurretHolder/Explosion")->ActiveSelf());
  EXPECT_FALSE(turret->IsInvoking("Fire"));
  EXPECT_FALSE(turret->object().Get<kp::Collider2D>()->Enabled());
  kp::Vec3 stars = BossStars::Instance()->spawnPosition;
  EXPECT_FLOAT_EQ(stars.x, -8);
  EXPECT_FLOAT_EQ(stars.y, 6);
  // One fallen turret counts one off: 5 becomes 4.
  EXPECT_EQ(boss->currentWave, 4);
}

// The same hit is given twice, once with the player flying and once with the player down.
// Everything the fall sets off must happen in the first case and none of it in the second, which
// is why most checks compare with one flag.
TEST_F(PartsRange, AMainGunFallsOnlyWhileThePlayerFliesAndTheBossFallsWithIt) {
  for (int playerHealth : {1000, 0}) {
    SCOPED_TRACE(playerHealth);
    Load();
    BossVehicle* boss = MakeBoss("Fixture/ShipBoss");
    auto* gun = PartOf<MainGunPart>(boss, "MainGunHolder/ShipMainGun");
    ASSERT_NE(gun, nullptr);
    boss->health = gun->health = 50;
    // Set to 1 so that a wave wrongly counted off for the main gun would show as 0.
    boss->currentWave = 1;
    Arm(gun);
    MainRun().kobbinPlane.health = playerHealth;
    bool flies = playerHealth > 0;
    gun->TakeDamage(60);
    kp::Object& root = boss->object();
    EXPECT_EQ(gun->Destroyed(), flies);
    EXPECT_EQ(KobbinPlane::Instance()->invincible, flies);
    EXPECT_EQ(root.Find("MainGunHolder/ShipMainGun/BodyDamaged")->ActiveSelf(), flies);
    EXPECT_EQ(root.Find("MainGunHolder/ShipMainGun/BodyNormal")->ActiveSelf(), !flies);
    EXPECT_EQ(root.Find("MainGunHolder/Explosion")->ActiveSelf(), flies);
    // A gun left standing keeps both of its firing timers, though it has no health left.
    EXPECT_EQ(gun->IsInvoking("FireUniqueWeapon"), !flies);
    EXPECT_EQ(gun->IsInvoking("MainGunFire"), !flies);
    EXPECT_EQ(boss->currentWave, 1) << "the main gun counts no wave";
    // Cleared after the hit, so that only events sent from here on are counted.
    kptest::Events().clear();
    long fell = kp::Time::frameCount();
    Frames(20);
    if (flies) {
      ASSERT_EQ(kptest::Events().size(), 1u);
      // Events are recorded as name@frame. At 60 frames a second 0.15 s is 9 frames, so the boss
      // is told to fall at exactly frame fell + 9, and only once within the 20 frames watched.
      EXPECT_EQ(kptest::Events()[0], "DestroyBoss@" + std::to_string(fell + 9)) << "0.15 s on";
    } else {
      EXPECT_TRUE(kptest::Events().empty());
    }
  }
}

}  // namespace
