// A turret's fire: the bursts by the boss's level, the arrival, its bullets aimed at the
// player (faster when they climb), kept and fired again once they leave the view.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/parts/PlaneParts.h"
#include "bosses/parts/SmallWingTurretBullet.h"
#include "bosses/parts/TankParts.h"
#include "platform/physics/Collider2D.h"
#include "shell/RunState.h"
#include "tests/bosses/PartsRange.h"
#include "world/EnemyDamage.h"

namespace {

using kptest::PartsRange;

// Path from the boss's root to its turret part, as PartOf takes it. The tests here use this turret
// throughout, except for the arriving one in the first test.
constexpr const char* kSmallTurret = "SmallWingTurretHolder/Turret/SmallWingTurret";
constexpr double kFrame = 1.0 / 60;

// A shot is seen as a rise of burstCount between two frames. When the count drops for a new burst,
// last follows it down, so the drop is not taken for a shot and the next rise still is.
TEST_F(PartsRange, ATurretFiresItsBurstsByTheBossLevel) {
  struct Case {
    const char* what;
    const char* boss;
    const char* turret;
    int bossLevel;
    std::vector<double> shots;  // seconds after arming
  };
  // At level 1 the fifth shot comes at 1.0 + 4 * 0.4 = 2.6 and the next burst at 1.0 + 5.6 = 6.6.
  // At level 3 the tenth comes at 2.8 and the tick after it at 3.0; 2.5 s more is 5.5, which falls
  // between the ticks at 5.4 and 5.6, so the burst waits for 5.6.
  const Case cases[] = {
      {"level 1: five shots 0.4 s apart, the next burst 5.6 s after the first",
       "Fixture/PlaneBoss",
       kSmallTurret,
       1,
       {1.0, 1.4, 1.8, 2.2, 2.6, 6.6, 7.0}},
      {"level 3: ten shots 0.2 s apart, the next burst at the first tick 2.5 s after the tick "
       "that followed the tenth shot",
       "Fixture/PlaneBoss",
       kSmallTurret,
       3,
       {1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4, 2.6, 2.8, 5.6, 5.8}},
      {"an arriving turret fires a second later",
       "Fixture/TankBoss",
       "BottomTurretTankHolder/Turret/BottomTurretTank",
       1,
       {2.0, 2.4, 2.8, 3.2, 3.6, 7.6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    BossVehicle* boss = MakeBoss(c.boss, [&](BossVehicle& b) { b.bossLevel = c.bossLevel; });
    auto* turret = PartOf<TurretPart>(boss, c.turret);
    ASSERT_NE(turret, nullptr);
    Arm(turret);
    // turretArrival may be null. Where there is one it must already be playing once the turret is
    // armed.
    if (turret->turretArrival) {
      EXPECT_TRUE(turret->turretArrival->IsPlaying());
    }
    // The seconds after arming at which it fired.
    std::vector<double> times;
    double armed = Now();
    int last = turret->burstCount;
    // Runs 0.1 s past the last expected shot, so 7.1 s or 426 frames for the first case. A surplus
    // shot up to then makes the sizes differ.
    for (int f = 0; f < std::lround((c.shots.back() + 0.1) / kFrame); ++f) {
      Frames(1);
      if (turret->burstCount > last) times.push_back(Now() - armed);
      last = turret->burstCount;
    }
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(times.size(), c.shots.size());
    // The tolerance is 25 ms, well under the 0.2 s between the closest shots.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.shots[i], 1.5 * kFrame) << i;
  }
}

// The bullets in the scene: every copy the turret made, flying or kept.
std::vector<SmallWingTurretBullet*> Shots(kp::Engine& engine) {
  // Only objects without a parent count, so a bullet that sits under another object is left out.
  // Kept bullets are inactive and still have to be found, as the pool test counts on it.
  std::vector<SmallWingTurretBullet*> out;
  engine.ForEachObject([&](kp::Object& o) {
    if (o.Parent() == nullptr)
      if (auto* b = o.Get<SmallWingTurretBullet>()) out.push_back(b);
  });
  return out;
}

TEST_F(PartsRange, BulletsClimbingTowardThePlayerFlyFaster) {
  struct Case {
    int bossLevel, stage;
    float playerY;  // the turret stands at y 6
    float speed;
  };
  // At boss level 1 a shot goes down at 5 and climbs at 8 in stage 1, but at 11 in both stage 3
  // and stage 6. At level 2 it is 10 going down in stage 2 and 13 climbing in stage 4.
  const Case cases[] = {
      {1, 1, -8, 5}, {1, 1, 12, 8}, {1, 3, 12, 11}, {1, 6, 12, 11}, {2, 2, -8, 10}, {2, 4, 12, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.bossLevel << ", stage " << c.stage
                                    << ", player at y " << c.playerY);
    Load();
    MainRun().levelGenerator.currentStage = c.stage;
    Named("Player")->transform.SetPosition({-8, c.playerY, 0});
    BossVehicle* boss =
        MakeBoss("Fixture/PlaneBoss", [&](BossVehicle& b) { b.bossLevel = c.bossLevel; });
    auto* turret = PartOf<TurretPart>(boss, kSmallTurret);
    // Fired directly, without arming, so no burst timing plays in and no bullets were made ahead:
    // the scene must hold exactly one.
    turret->FireBullet();
    std::vector<SmallWingTurretBullet*> shots = Shots(*engine_);
    ASSERT_EQ(shots.size(), 1u);
    SmallWingTurretBullet& b = *shots[0];
    EXPECT_FALSE(b.available);
    EXPECT_FLOAT_EQ(b.actualSpeed, c.speed);
    EXPECT_EQ(b.object().Get<EnemyDamage>()->damage, turret->damage);
    EXPECT_EQ(b.damage, turret->damage);
    // It goes along its course toward the player: straight up or down, at its speed.
    // (Half a second: a fast one would leave the small view within a whole one.)
    kp::Vec3 from = b.transform().Position();
    Frames(30);
    kp::Vec3 to = b.transform().Position();
    EXPECT_NEAR(to.x, from.x, 1e-3);
    EXPECT_EQ(to.y > from.y, c.playerY > 6);
    // Thirty frames are half a second, so the distance is doubled: at speed 13 the bullet covers
    // 6.5 units.
    float perSecond = 2 * std::hypot(to.x - from.x, to.y - from.y);
    EXPECT_NEAR(perSecond, c.speed, 0.02f);
  }
}

TEST_F(PartsRange, ABulletThatLeavesTheViewOnAnySideIsKeptAndFiredAgain) {
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
  auto* turret = PartOf<TurretPart>(boss, kSmallTurret);
  // One point far out on each side: right, left, above and below. The same turret serves all four
  // passes, so from the second on the shot has to reuse the bullet kept by the pass before.
  for (kp::Vec3 away :
       {kp::Vec3{40, 6, 0}, kp::Vec3{-40, 6, 0}, kp::Vec3{0, 40, 0}, kp::Vec3{0, -40, 0}}) {
    SCOPED_TRACE(testing::Message() << away.x << ", " << away.y);
    turret->FireBullet();
    Frames(2);
    std::vector<SmallWingTurretBullet*> shots = Shots(*engine_);
    ASSERT_EQ(shots.size(), 1u) << "a kept bullet is fired again: no new copy";
    SmallWingTurretBullet& b = *shots[0];
    ASSERT_FALSE(b.available);
    b.transform().SetPosition(away);
    Frames(2);
    EXPECT_TRUE(b.available);
    EXPECT_FALSE(b.object().ActiveSelf());
  }
  // Two in the air at once are two copies.
  turret->FireBullet();
  // The loop left one kept bullet. The first shot takes it, and this one finds none free and has
  // to make the second copy.
  turret->FireBullet();
  EXPECT_EQ(Shots(*engine_).size(), 2u);
}

TEST_F(PartsRange, ABulletThatReachesThePlayerHurtsItAndGoesBack) {
  MainRun().levelGenerator.currentStage = 2;
  KobbinPlaneState& plane = MainRun().kobbinPlane;
  // With no armor the whole damage comes off the health: 1000 - 30 = 970.
  plane.armor = 0;
  plane.health = 1000;
  kp::Object* player = Named("Player");
  player->Get<kp::Collider2D>()->SetEnabled(true);
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
  auto* turret = PartOf<TurretPart>(boss, kSmallTurret);
  turret->FireBullet();
  SmallWingTurretBullet& b = *Shots(*engine_).at(0);
  // Put right on the player to skip the flight; the hit itself still has to come from the steps
  // that follow.
  b.transform().SetPosition(player->transform.Position());
  Frames(2);
  EXPECT_EQ(plane.health, 1000 - turret->damage);
  EXPECT_EQ(turret->damage, 30);
  EXPECT_TRUE(b.available);
  EXPECT_FALSE(b.object().ActiveSelf());
}

TEST_F(PartsRange, ABulletRightOnItsMarkFallsStraightDown) {
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
  auto* turret = PartOf<TurretPart>(boss, kSmallTurret);
  // The mark is the player 15 units behind: here, the barrel itself.
  kp::Vec3 barrel = turret->turretGun->transform.Position();
  // With the player at barrel z + 15, the mark 15 units back in z is the barrel's own position,
  // and the course has length 0. Dividing by that length would give NaN, hence the isfinite checks
  // below.
  Named("Player")->transform.SetPosition({barrel.x, barrel.y, barrel.z + 15});
  turret->FireBullet();
  SmallWingTurretBullet& b = *Shots(*engine_).at(0);
  Frames(30);
  kp::Vec3 at = b.transform().Position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  EXPECT_NEAR(at.x, barrel.x, 1e-4);
  EXPECT_LT(at.y, barrel.y);
}

TEST_F(PartsRange, TheBarrelTurnsToThePlayer) {
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
  auto* turret = PartOf<TurretPart>(boss, kSmallTurret);
  for (kp::Vec3 player : {kp::Vec3{-8, -8, 0}, kp::Vec3{4, 6, 0}, kp::Vec3{-20, 20, 0}}) {
    Named("Player")->transform.SetPosition(player);
    Frames(1);
    // The barrel points along its local down axis, so turning (0, -1, 0) by its rotation gives its
    // aim in the world.
    kp::Vec3 down = turret->turretGun->transform.Rotation() * kp::Vec3{0, -1, 0};
    kp::Vec3 d = player - turret->turretGun->transform.Position();
    // Only x and y count for the length, so the aim is compared with a unit vector in the plane of
    // play. One frame must be enough for the full turn.
    float len = std::hypot(d.x, d.y);
    EXPECT_NEAR(down.x, d.x / len, 1e-3);
    EXPECT_NEAR(down.y, d.y / len, 1e-3);
  }
}

}  // namespace

namespace {

TEST_F(PartsRange, AnArmedTurretHasTwoBurstsOfBulletsAndARecycledOneStartsFresh) {
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss", [](BossVehicle& b) { b.bossLevel = 3; });
  auto* turret = PartOf<TurretPart>(boss, kSmallTurret);
  // The pool's expected size rests on this limit: 2 * 10 = 20.
  ASSERT_EQ(turret->burstLimit, 10);
  turret->FireAway();
  std::vector<SmallWingTurretBullet*> kept = Shots(*engine_);
  ASSERT_EQ(kept.size(), 20u) << "two bursts, made as it is armed";
  for (SmallWingTurretBullet* b : kept) {
    EXPECT_TRUE(b->available);
    EXPECT_FALSE(b->object().ActiveSelf());
  }
  const kp::Vec3 barrel = turret->turretGun->transform.Position();
  for (int i = 0; i < 3; ++i) turret->FireBullet();
  Frames(2);
  // Looks through the scene again at each call, so it shows which bullets are in the air at that
  // moment.
  auto flying = [&] {
    std::vector<SmallWingTurretBullet*> out;
    for (SmallWingTurretBullet* b : Shots(*engine_))
      if (!b->available) out.push_back(b);
    return out;
  };
  std::vector<SmallWingTurretBullet*> three = flying();
  ASSERT_EQ(three.size(), 3u);
  // The first leaves the view and is back; the player moves, the stage is another.
  three[0]->transform().SetPosition({0, -40, 0});
  Frames(2);
  ASSERT_TRUE(three[0]->available);
  Named("Player")->transform.SetPosition({5, -3, 0});
  // Changed after the pool was made, so the 77 expected below can only come from values set at the
  // firing, not from those the copies were made with.
  turret->damage = 77;
  turret->FireBullet();
  EXPECT_EQ(Shots(*engine_).size(), 20u) << "no copy more";
  std::vector<SmallWingTurretBullet*> now = flying();
  // Three were flying, one came back and one was fired: 3 - 1 + 1.
  ASSERT_EQ(now.size(), 3u) << "none lost, none doubled";
  SmallWingTurretBullet* fresh = nullptr;
  // The new shot is the one that is neither of the two still flying. It may be the bullet that
  // just came back or another kept one; the test accepts either.
  for (SmallWingTurretBullet* b : now)
    if (b != three[1] && b != three[2]) fresh = b;
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->object().ActiveSelf());
  // From the barrel, one step of its flight made as it is fired.
  EXPECT_NEAR(kp::Vec3::Distance(fresh->transform().Position(), barrel),
              fresh->actualSpeed * kFrame, 1e-4);
  EXPECT_EQ(fresh->damage, 77);
  EXPECT_EQ(fresh->object().Get<EnemyDamage>()->damage, 77);
  Frames(1);
  float distance = 0;
  // The expected course runs from the barrel to the mark, 15 units back in z from the player's new
  // place. The distance is only there for the call and is not checked.
  kp::Vec3 course = SmallWingTurretBullet::Course(
      barrel, Named("Player")->transform.Position() + kp::Vec3{0, 0, -15}, distance);
  EXPECT_NEAR(fresh->direction.x, course.x, 1e-4);
  EXPECT_NEAR(fresh->direction.y, course.y, 1e-4);
}

}  // namespace
