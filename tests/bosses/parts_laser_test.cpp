// The laser guns: their shots on the timer, the ship's gun behind its door, the tank's cannon
// with its door, its pipes and its aim, and a gun that falls with its beam out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/parts/PlaneParts.h"
#include "bosses/parts/ShipParts.h"
#include "bosses/parts/TankParts.h"
#include "platform/physics/Collider2D.h"
#include "shell/RunState.h"
#include "tests/bosses/PartsRange.h"

namespace {

using kptest::PartsRange;

// The length of one frame. Durations are turned into frame counts with it, and the tolerances are
// multiples of it.
constexpr double kFrame = 1.0 / 60;

// The seconds (from now) at which `anim` starts playing `clip`, over `seconds`.
std::vector<double> Starts(PartsRange& range, kp::Animation& anim, const char* clip, double seconds,
                           double (PartsRange::*now)() const, void (PartsRange::*frames)(int)) {
  std::vector<double> out;
  double from = (range.*now)();
  // Taken before the first frame, so a clip that is already playing is not reported as a start.
  bool was = anim.IsPlaying(clip);
  for (int f = 0; f < std::lround(seconds / kFrame); ++f) {
    (range.*frames)(1);
    // A start is a change from not playing to playing between two frames. A clip restarted without
    // a frame of pause in between would not be counted.
    bool is = anim.IsPlaying(clip);
    if (is && !was) out.push_back((range.*now)() - from);
    was = is;
  }
  return out;
}

// The pointers to Now and Frames are formed here, inside a class derived from the fixture, so that
// the free function can step the clock without being a member itself.
class LaserRange : public PartsRange {
 protected:
  std::vector<double> StartsOf(kp::Animation& anim, const char* clip, double seconds) {
    return Starts(*this, anim, clip, seconds, &LaserRange::Now, &LaserRange::Frames);
  }
};

void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want) {
  // Stops before the loop when the counts differ, since want is indexed by the size of got. It
  // leaves only this helper, and the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1.5 * kFrame) << i;
}

TEST_F(LaserRange, ALaserGunShootsTwoSecondsAfterArmingAndEverySevenSeconds) {
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
  auto* gun = PartOf<LaserPart>(boss, "TailGunHolder/Gun/TailGun");
  kp::Animation* shot = boss->object().Find("TailGunHolder")->Get<kp::Animation>();
  // Two seconds pass before arming, so a timer that ran from the gun's creation would give a first
  // shot at the wrong time.
  Frames(120);
  Arm(gun);
  // The shots come at 2, 2 + 7 and 2 + 14 s. Watching for 16.1 s just takes in the third.
  ExpectTimes(StartsOf(*shot, "Shot", 16.1), {2, 9, 16});
}

TEST_F(LaserRange, TheShipsLowerGunOpensItsDoorTwoSecondsAfterArming) {
  BossVehicle* boss = MakeBoss("Fixture/ShipBoss");
  auto* gun = PartOf<LaserPart>(boss, "BottomLaserGunHolder/Gun/BottomLaserGun");
  kp::Object& holder = *boss->object().Find("BottomLaserGunHolder");
  kp::Animation* door = holder.Find("Door")->Get<kp::Animation>();
  Arm(gun);
  auto* box = gun->object().Get<kp::Collider2D>();
  EXPECT_FALSE(box->Enabled()) << "shut behind its door";
  // 119 frames are one short of two seconds, and the two frames that follow step over the mark, so
  // the opening is pinned to within a frame or so.
  Frames(119);
  EXPECT_FALSE(box->Enabled());
  EXPECT_FALSE(door->IsPlaying());
  Frames(2);
  EXPECT_TRUE(box->Enabled());
  EXPECT_TRUE(door->IsPlaying());
  // About 2.02 s have passed since arming, so 1.97 means the first shot comes some 4 s after
  // arming, two seconds behind the door. The next follows 7 s later.
  ExpectTimes(StartsOf(*holder.Get<kp::Animation>(), "Shot", 9), {1.97, 8.97});
}

TEST_F(LaserRange, TheCannonOpensElevenAndAHalfSecondsAfterItIsMadeArmedOrNot) {
  BossVehicle* boss = MakeBoss("Fixture/TankBoss");
  auto* cannon = PartOf<CannonTank>(boss, "CannonHolder/Mount/Pipes/CannonTank");
  kp::Object& holder = *boss->object().Find("CannonHolder");
  kp::Animation* door = holder.Find("Door")->Get<kp::Animation>();
  // The cannon has not been armed yet: its door and its first shot run on a timer from its
  // creation.
  std::vector<double> doors = StartsOf(*door, "Door", 12);
  ExpectTimes(doors, {11.5 - kFrame});
  // Counted from the end of the 12 s watched above, so the shot falls at about 13.5 s, two seconds
  // after the door opens.
  ExpectTimes(StartsOf(*holder.Get<kp::Animation>(), "MainCanonFire", 8), {1.5 + kFrame});
  // Armed, its pipes can be hit.
  auto* pipes = holder.Find("Mount/Pipes")->Get<kp::Collider2D>();
  EXPECT_FALSE(pipes->Enabled());
  Arm(cannon);
  EXPECT_TRUE(pipes->Enabled());
}

TEST_F(LaserRange, TheCannonTurnsSlowlyAndNoFurtherThanSixtyDegrees) {
  struct Case {
    kp::Vec3 player;  // the cannon stands at (0, 4)
    float degrees;    // about z, after long enough
  };
  // The angle is that of the line from (0, 4) to the player, measured from straight down. A player
  // at (-12, -8) is 12 across and 12 below, hence -45. At (-30, -8) it would be about -68 and is
  // held at -60. A player above the cannon, as at (5, 20), is also held at the limit on his side.
  const Case cases[] = {
      {{0, -8, 0}, 0},   {{-12, -8, 0}, -45}, {{12, -8, 0}, 45}, {{-30, -8, 0}, -60},
      {{30, -8, 0}, 60}, {{-5, 20, 0}, -60},  {{5, 20, 0}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player.x << ", " << c.player.y);
    Load();
    Named("Player")->transform.SetPosition(c.player);
    BossVehicle* boss = MakeBoss("Fixture/TankBoss");
    auto* cannon = PartOf<CannonTank>(boss, "CannonHolder/Mount/Pipes/CannonTank");
    Frames(30);  // half a second: 12 degrees at most
    // Turning straight down by an angle a about z gives (sin a, -cos a), so atan2(x, -y) returns a
    // itself, with 0 for a cannon at rest. 57.29578 turns radians into degrees.
    kp::Vec3 down = cannon->transform().Rotation() * kp::Vec3{0, -1, 0};
    float turned = std::atan2(down.x, -down.y) * 57.29578f;
    EXPECT_LE(std::fabs(turned), 12.5f);
    // With the player straight below there is nothing to turn, so only the upper bound applies to
    // that row.
    if (c.degrees != 0) {
      EXPECT_GT(std::fabs(turned), 11.5f);
    }
    // Five more seconds at 24 degrees a second would be enough for 120 degrees, so the cannon has
    // either reached its aim or stopped at the limit.
    Frames(300);
    down = cannon->transform().Rotation() * kp::Vec3{0, -1, 0};
    turned = std::atan2(down.x, -down.y) * 57.29578f;
    EXPECT_NEAR(turned, c.degrees, 0.5f);
  }
}

TEST_F(LaserRange, AFallenLaserGunDrawsItsBeamBackAndPutsItOut) {
  BossVehicle* boss = MakeBoss("Fixture/PlaneBoss");
  boss->currentWave = 5;
  auto* gun = PartOf<LaserPart>(boss, "WingLaserGunHolder/Gun/WingLaserGun");
  kp::Object* beam = gun->laserEvent->Laser.Get();
  kp::Animation* launch = beam->Get<kp::Animation>();
  Arm(gun);
  // Set by hand to stand for a shot in progress, which saves waiting for the timer. It must be set
  // before the hit, because the fall has to find the beam out.
  gun->laserEvent->laserShooting = true;  // the beam is out
  gun->TakeDamage(gun->health);
  EXPECT_FALSE(gun->laserEvent->dontInvertLaser);
  EXPECT_TRUE(launch->IsPlaying("LaserLaunch"));
  EXPECT_LT(launch->State("LaserLaunch")->speed, 0) << "drawn back";
  EXPECT_FALSE(gun->IsInvoking("FireLaser"));
  // 0.75 s is 45 frames: after 44 the beam must still be there, and after 46 it must be gone.
  Frames(44);
  EXPECT_TRUE(beam->ActiveSelf());
  Frames(2);
  EXPECT_FALSE(beam->ActiveSelf()) << "out 0.75 s after the fall";
}

TEST_F(LaserRange, ACannonShotDownBeforeItsDoorOpensNeverFires) {
  BossVehicle* boss = MakeBoss("Fixture/TankBoss");
  boss->currentWave = 5;
  auto* cannon = PartOf<CannonTank>(boss, "CannonHolder/Mount/Pipes/CannonTank");
  kp::Object& holder = *boss->object().Find("CannonHolder");
  Arm(cannon);
  Frames(60);
  cannon->TakeDamage(cannon->health);
  // Twenty seconds reach well past the time of about 13.5 s at which a standing cannon first
  // fires, so an opening or shot still pending after the fall would be caught.
  EXPECT_TRUE(StartsOf(*holder.Get<kp::Animation>(), "MainCanonFire", 20).empty());
  EXPECT_FALSE(holder.Find("Door")->Get<kp::Animation>()->IsPlaying());
}

}  // namespace
