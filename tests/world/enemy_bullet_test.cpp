// The shared enemy bullet pool: a claimed bullet launches from its shooter straight down or at
// where the plane was, goes back to rest when it leaves the view, is lost or is reset; and the
// small helpers of enemy templates (guns that turn to the plane, clip events, timed removal).
#include <gtest/gtest.h>

#include <cmath>

#include "plane/KobbinPlane.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/world/EnemyRange.h"
#include "world/EnemyBullet.h"
#include "world/EnemyUtility.h"
#include "world/TargetPlane.h"

namespace {

class EnemyBullets : public kptest::EnemyRange {
 protected:
  // Claims slot `i` as a shooter does, then runs the frame that launches it.
  EnemyBullet* Fire(int i, kp::Vec3 from, bool straight) {
    auto* bullet = PoolSlot(i)->Get<EnemyBullet>();
    bullet->FireStraight = straight;
    bullet->enemyPosition = from;
    bullet->initialized = true;
    Frames(1);
    return bullet;
  }
  kp::Vec3 At(const EnemyBullet* b) const { return b->transform().Position(); }
  void MovePlane(kp::Vec3 to) { KobbinPlane::Instance()->transform().SetPosition(to); }
  static bool Finite(kp::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  }
  static bool ShapeOn(const EnemyBullet* b) { return b->object().Get<kp::Collider2D>()->Enabled(); }
};

TEST_F(EnemyBullets, AStraightBulletLaunchesFromItsShooterAndFallsAtItsSpeed) {
  EnemyBullet* bullet = Fire(0, {3, 5, 0}, true);
  EXPECT_FALSE(bullet->available);
  EXPECT_FALSE(bullet->initialized);
  EXPECT_TRUE(ShapeOn(bullet));
  kp::Vec3 start = At(bullet);
  EXPECT_EQ(start, (kp::Vec3{3, 5, -3})) << "the shooter's x and y, the bullet's own z";
  Frames(30);
  EXPECT_NEAR(At(bullet).x, 3, 1e-4);
  EXPECT_NEAR(At(bullet).y, 5 - 10 * 0.5, 1e-3);
}

// Aimed at where the plane was when it launched; where both points lie on one line through the
// origin the stored distance is 0, and the flight stays a number all the same.
TEST_F(EnemyBullets, AnAimedBulletFliesAtWhereThePlaneWasAndDoesNotFollowIt) {
  struct Case {
    const char* what;
    kp::Vec3 from, plane;
    kp::Vec2 heading;  // the way it should go across the view
  };
  const Case cases[] = {
      {"down and to the left", {6, 10, 0}, {0, -8, 0}, {-6, -18}},
      {"across, on a line through the origin with the aim point", {1, 2, 0}, {5, 10, 0}, {4, 8}},
      {"from right above the plane's aim point", {0, 0, 0}, {0, 0, 0}, {0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    MovePlane(c.plane);
    EnemyBullet* bullet = Fire(0, c.from, false);
    MovePlane({-7, 12, 0});  // it does not follow
    kp::Vec3 start = At(bullet);
    Frames(12);
    kp::Vec3 d = At(bullet) - start;
    ASSERT_TRUE(Finite(At(bullet))) << "distance " << bullet->distance;
    ASSERT_TRUE(Finite(bullet->directionVector));
    kp::Vec2 h = c.heading * (1.0f / c.heading.Length());
    float across = std::sqrt(d.x * d.x + d.y * d.y);
    ASSERT_GT(across, 0.1f);
    EXPECT_NEAR(d.x / across, h.x, 1e-3);
    EXPECT_NEAR(d.y / across, h.y, 1e-3);
  }
}

TEST_F(EnemyBullets, ABulletRestsAgainAtThePoolWhenItLeavesTheViewIsLostOrIsReset) {
  kp::Object* pool = engine_->FindPath("EnemyBulletPool");
  // Leaves the bottom of the view.
  EnemyBullet* falling = Fire(0, {0, -14, 0}, true);
  Frames(40);
  EXPECT_TRUE(falling->available);
  EXPECT_EQ(falling->transform().localPosition, (kp::Vec3{}));
  EXPECT_EQ(At(falling), pool->transform.Position());
  EXPECT_FALSE(ShapeOn(falling));
  // Launched below the view, it is never seen: it comes back once it is far out.
  EnemyBullet* unseen = Fire(1, {0, -20, 0}, true);
  int frames = kptest::FramesUntil(
      *engine_, [&] { return unseen->available; }, 400);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(unseen->transform().localPosition, (kp::Vec3{}));
  // Reset by the plane's message in flight.
  EnemyBullet* hit = Fire(2, {2, 2, 0}, true);
  Frames(2);
  hit->object().SendMessage("ResetBullet");
  EXPECT_TRUE(hit->available);
  EXPECT_EQ(hit->transform().localPosition, (kp::Vec3{}));
  // A resting bullet that is reset stays exactly as it was.
  EnemyBullet* resting = PoolSlot(3)->Get<EnemyBullet>();
  resting->transform().localPosition = {0.5f, 0, 0};  // where a pool may have put it
  resting->object().SendMessage("ResetBullet");
  EXPECT_TRUE(resting->available);
  EXPECT_FALSE(resting->initialized);
  EXPECT_EQ(resting->transform().localPosition, (kp::Vec3{0.5f, 0, 0}));
  EXPECT_FALSE(ShapeOn(resting));
}

TEST_F(EnemyBullets, AGunTurnsToThePlaneAFewDegreesAFrame) {
  MovePlane({0, -8, 0});
  kp::Object* gun = engine_->CreateObject("Gun");
  gun->transform.localPosition = {-10, -8, 0};  // the plane is straight to its right
  auto* aim = gun->Add<TargetPlane>();
  Frames(1);
  auto down = [&] { return gun->transform.Rotation() * kp::Vec3{0, -1, 0}; };
  float firstTurn = std::acos(std::clamp(-down().y, -1.0f, 1.0f)) * kp::kRad2Deg;
  EXPECT_NEAR(firstTurn, aim->speedOfRotation, 0.05f);
  Frames(40);
  EXPECT_NEAR(down().x, 1, 1e-3) << "its downward axis points at the plane";
  EXPECT_NEAR(down().y, 0, 1e-3);
}

TEST_F(EnemyBullets, TemplateHelpersHideOrRemoveTheirObjects) {
  kp::Object* parent = engine_->CreateObject("Parent");
  kp::Object* child = engine_->CreateObject("Child", parent);
  auto* events = child->Add<AnimEvents>();
  events->DisableObject();
  EXPECT_FALSE(child->ActiveSelf());
  child->SetActive(true);
  events->DisableParentObject();
  EXPECT_FALSE(parent->ActiveSelf());

  kp::Ptr<kp::Object> timed = engine_->CreateObject("Timed");
  timed->Add<DestroyObject>();  // the default 3 s
  kp::Ptr<kp::Object> deleted = engine_->CreateObject("Deleted");
  deleted->Add<EnemyDeleteEvent>()->DeleteThisObject();
  Frames(1);
  EXPECT_FALSE(deleted);
  Frames(60 * 3 - 4);
  EXPECT_TRUE(timed);
  Frames(4);
  EXPECT_FALSE(timed);
}

}  // namespace
