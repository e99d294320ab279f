// The pooled gun bullets of the real "Woods" scene: a shot flies until it passes the top of the
// play area and parks at its pool's spot, shown again; the side pair fans out and parks only
// once both halves are out at the sides; a pool whose next bullet still flies loses the shot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "plane/Bullet.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "shell/RunState.h"
#include "tests/engine/GameScene.h"

namespace {

class PoolBullets : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    MainRun().levelGenerator.currentStage = 1;
    MainRun().levelGenerator.checkpoint = false;
    MainRun().popUpHandler.popupType = 5;
    MainRun().popUpHandler.gameStarted = false;
    profile::Levels levels{};
    levels[2] = levels[3] = levels[4] = 10;  // every gun at level 10
    profile::SetPlaneLevels(MainRun().kobbinPlane, levels);
    KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
    std::string error;
    engine_ = kptest::LoadGameScene("Woods", &error);
    ASSERT_NE(engine_, nullptr) << error;
    plane_ = PlaneManager::Instance();
    ASSERT_NE(plane_, nullptr);
    ASSERT_TRUE(plane_->mainGun.bulletPool && plane_->sideGun.bulletPool);
    // The guns do not fire by themselves: the plane is not playing; shots are fired by hand.
    ASSERT_FALSE(plane_->isShooting);
  }
  void TearDown() override {
    engine_.reset();
    kp::Store::UseMemory();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame();
  }
  static bool ShapesOn(kp::Object* bullet) {
    for (int i = 0; i < bullet->ChildCount(); ++i)
      if (!bullet->Child(i)->Child(0)->Get<kp::Collider2D>()->Enabled()) return false;
    return true;
  }

  std::unique_ptr<kp::Engine> engine_;
  PlaneManager* plane_ = nullptr;
};

// A shot leaves the muzzle at 70 units a second; a hit hides its sprite but its slot stays busy
// until the root passes the top of the play area; then it parks at (-35, 0, 0) with both sprites
// shown again. Meanwhile a pool whose next bullet flies loses that shot.
TEST_F(PoolBullets, AShotFliesToTheTopAndParksShownAgain) {
  Gun& gun = plane_->mainGun;
  kp::Object* pool = gun.bulletPool.Get();
  const int n = pool->ChildCount();
  ASSERT_GE(n, 2);
  kp::Object* first = pool->Child(0);
  auto* bullet = first->Get<Bullet>();
  gun.bulletIndex = 0;
  gun.Fire(nullptr);
  engine_->Frame();
  ASSERT_FALSE(bullet->available);
  EXPECT_TRUE(ShapesOn(first));
  kp::Vec3 muzzle = gun.firePosition->transform.Position();
  EXPECT_NEAR(first->transform.Position().x, muzzle.x, 1e-4f);
  float y0 = first->transform.Position().y;
  Frames(6);
  EXPECT_NEAR(first->transform.Position().y - y0, 6 * 70.0f / 60, 1e-3f);

  // A hit on one barrel's sprite.
  kp::Object* hitSprite = first->Child(0)->Child(0);
  hitSprite->SetActive(false);
  // Every other bullet goes too, so the pool is full; the next shot finds the first in flight.
  for (int i = 1; i < n; ++i) gun.Fire(nullptr);
  engine_->Frame();
  for (int i = 0; i < n; ++i) ASSERT_FALSE(pool->Child(i)->Get<Bullet>()->available) << i;
  float before = first->transform.Position().y;
  gun.Fire(nullptr);
  EXPECT_FALSE(bullet->initialized) << "a busy bullet is not launched again";
  EXPECT_EQ(gun.bulletIndex, 1) << "the lost shot still moves the pool on";
  engine_->Frame();
  EXPECT_GT(first->transform.Position().y, before) << "it flies on, not back to the muzzle";

  // Up to the top edge.
  int frames = 0;
  while (!bullet->available && frames < 600) {
    float y = first->transform.Position().y;
    engine_->Frame();
    ++frames;
    if (bullet->available) {
      EXPECT_GT(y + 70.0f / 60, plane_->boundUp - 1e-3f) << "parked below the top";
    } else {
      EXPECT_FALSE(hitSprite->ActiveSelf());
    }
  }
  ASSERT_TRUE(bullet->available);
  EXPECT_EQ(first->transform.localPosition, (kp::Vec3{-35, 0, 0}));
  EXPECT_TRUE(hitSprite->ActiveSelf());
  EXPECT_FALSE(ShapesOn(first));
  // Parked, it stays where it is.
  Frames(5);
  EXPECT_EQ(first->transform.localPosition, (kp::Vec3{-35, 0, 0}));
}

// The side pair fans out 30 degrees to either side of straight ahead, each sprite turned along
// its way. A pair whose left half is still on screen is not parked, however long ago the right
// half left; it parks once both are out, holders back at -0.5 and 0.5.
TEST_F(PoolBullets, TheSidePairFansOutAndParksWhenBothHalvesAreOut) {
  Gun& gun = plane_->sideGun;
  kp::Object* pair = gun.bulletPool->Child(0);
  auto* side = pair->Get<SideBullet>();
  gun.bulletIndex = 0;
  gun.Fire(nullptr);
  engine_->Frame();
  ASSERT_FALSE(side->available);
  kp::Object* left = pair->Child(0);
  kp::Object* right = pair->Child(1);
  kp::Vec3 l0 = left->transform.Position(), r0 = right->transform.Position();
  Frames(10);
  kp::Vec3 dl = left->transform.Position() - l0, dr = right->transform.Position() - r0;
  EXPECT_NEAR(std::atan2(dr.x, dr.y) * kp::kRad2Deg, 30, 0.01f);
  EXPECT_NEAR(std::atan2(dl.x, dl.y) * kp::kRad2Deg, -30, 0.01f);
  EXPECT_NEAR(dr.Length(), 10 * 35.0f / 60, 1e-3f);
  EXPECT_NEAR(left->Child(0)->transform.LocalEulerAngles().z, 30, 0.01f);
  EXPECT_NEAR(std::remainder(right->Child(0)->transform.LocalEulerAngles().z, 360.0f), -30, 0.01f);

  // The right half is out long ago; the left one holds on screen.
  right->transform.localPosition.x += 40;
  for (int i = 0; i < 30; ++i) {
    left->transform.SetPosition({plane_->boundLeft + 2, plane_->boundUp - 2, 0});
    engine_->Frame();
    ASSERT_FALSE(side->available) << "parked at frame " << i;
  }
  // Let go, the left half leaves too.
  int frames = 0;
  while (!side->available && frames < 600) engine_->Frame(), ++frames;
  ASSERT_TRUE(side->available);
  EXPECT_EQ(pair->transform.localPosition, (kp::Vec3{-35, 0, 0}));
  EXPECT_EQ(left->transform.localPosition, (kp::Vec3{-0.5f, 0, 0}));
  EXPECT_EQ(right->transform.localPosition, (kp::Vec3{0.5f, 0, 0}));
  EXPECT_FALSE(ShapesOn(pair));
}

}  // namespace
