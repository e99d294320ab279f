// The guns of the real "Woods" scene at chosen upgrade levels, run in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "menus/PopUpHandler.h"
#include "plane/Bullet.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "tests/engine/GameScene.h"
#include "tests/plane/WoodsScene.h"
#include "world/LevelGenerator.h"

namespace {

class WoodsGuns : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    MainRun().levelGenerator.currentStage = 1;
    MainRun().levelGenerator.checkpoint = false;
    MainRun().popUpHandler.popupType = 5;
    MainRun().popUpHandler.gameStarted = false;
    MainRun().planeManager.controlType = 1;
  }
  void TearDown() override { kp::Store::UseMemory(); }

  // A stored profile with the main, wing and side guns at `level`, then the scene.
  void Load(int level) {
    profile::Levels levels{};
    levels[2] = levels[3] = levels[4] = level;
    profile::SetPlaneLevels(MainRun().kobbinPlane, levels);
    KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
    std::string error;
    engine_ = kptest::LoadGameScene("Woods", &error);
    ASSERT_NE(engine_, nullptr) << error;
    plane_ = PlaneManager::Instance();
    ASSERT_NE(plane_, nullptr);
  }

  // Frames at which the main gun launched a bullet, over `frames` frames of play.
  std::vector<long> MainShots(int frames) {
    plane_->StartPlaying();
    std::vector<long> shots;
    std::vector<bool> wasAvailable;
    for (int f = 0; f < frames; ++f) {
      engine_->Frame();
      kp::Object* pool = plane_->mainGun.bulletPool.Get();
      wasAvailable.resize(static_cast<size_t>(pool->ChildCount()), true);
      for (int i = 0; i < pool->ChildCount(); ++i) {
        bool available = pool->Child(i)->Get<Bullet>()->available;
        if (wasAvailable[static_cast<size_t>(i)] && !available)
          shots.push_back(engine_->FrameCount());
        wasAvailable[static_cast<size_t>(i)] = available;
      }
    }
    return shots;
  }

  std::unique_ptr<kp::Engine> engine_;
  PlaneManager* plane_ = nullptr;
};

TEST_F(WoodsGuns, LevelZeroFiresTheMainGunOnlyAndSlowest) {
  Load(0);
  EXPECT_FLOAT_EQ(plane_->mainGun.fireRate, 0.425f);
  EXPECT_FALSE(plane_->wingGun.bulletPool);
  EXPECT_FALSE(plane_->sideGun.bulletPool);
  ASSERT_TRUE(plane_->mainGun.bulletPool);
  EXPECT_EQ(plane_->mainGun.bulletPool->name, "BulletPool0 (copy)");
  EXPECT_TRUE(plane_->mainGun.activeGuns && plane_->mainGun.activeGuns->name == "Level1");
  std::vector<long> shots = MainShots(240);
  ASSERT_GE(shots.size(), 5u);
  // The counter waits until it has gathered 0.425 s of 1/60 s frames: 26 of them, then fires.
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], 27) << i;
}

TEST_F(WoodsGuns, LevelTenFiresEveryGunFastestAndNeverLosesAShot) {
  Load(10);
  EXPECT_NEAR(plane_->mainGun.fireRate, 0.175f, 1e-6);
  EXPECT_NEAR(plane_->wingGun.fireRate, 0.175f, 1e-6);
  EXPECT_FLOAT_EQ(plane_->sideGun.fireRate, 0.425f);
  ASSERT_TRUE(plane_->wingGun.bulletPool);
  ASSERT_TRUE(plane_->sideGun.bulletPool);
  EXPECT_TRUE(plane_->mainGun.activeGuns && plane_->mainGun.activeGuns->name == "Level4");
  EXPECT_TRUE(plane_->wingGun.activeGuns && plane_->wingGun.activeGuns->name == "Level3");
  std::vector<long> shots = MainShots(600);
  ASSERT_GE(shots.size(), 40u);
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i] - shots[i - 1], 12) << i;
}

}  // namespace

namespace {

// Super weapons are shown, timed and hidden by the flight controller.
TEST_F(WoodsGuns, SuperWeaponsAreShownTimedAndHidden) {
  Load(0);
  plane_->StartPlaying();
  auto seconds = [&](float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine_->Frame();
  };
  seconds(1);
  ASSERT_EQ(plane_->dontSlowTime, 0);
  struct Case {
    std::function<void()> start;
    std::function<kp::Object*()> weapon;
    float on;  // seconds until it is switched off, retraction included
    bool gunsKeepFiring;
  };
  PlaneManager* p = plane_;
  const std::vector<Case> cases = {
      {[p] { p->StartLaser(); }, [p] { return p->weaponLaser.Get(); }, 5.0f + 0.6f + 0.25f, false},
      {[p] { p->StartTesla(); }, [p] { return p->weaponTesla.Get(); }, 3.0f + 0.25f, false},
      {[p] { p->StartBlades(); }, [p] { return p->weaponBlades.Get(); }, 8.5f + 0.25f, true},
      {[p] { p->StartBomb(); }, [p] { return p->weaponBomb.Get(); }, 1.0f + 0.25f, false},
  };
  for (const Case& c : cases) {
    kp::Object* weapon = c.weapon();
    ASSERT_NE(weapon, nullptr);
    c.start();
    EXPECT_TRUE(weapon->ActiveSelf()) << weapon->name;
    EXPECT_EQ(plane_->activeWeapon.Get(), weapon);
    EXPECT_EQ(plane_->dontSlowTime, 1);
    EXPECT_EQ(plane_->isShooting, c.gunsKeepFiring) << weapon->name;
    seconds(c.on - 0.1f);
    EXPECT_TRUE(weapon->ActiveSelf()) << weapon->name << " went off early";
    seconds(0.2f);
    EXPECT_FALSE(weapon->ActiveSelf()) << weapon->name << " stayed on";
    EXPECT_FALSE(plane_->activeWeapon);
    EXPECT_EQ(plane_->dontSlowTime, 0);
    EXPECT_TRUE(plane_->isShooting);
  }
}

// Parked bullets wait heaped at their pool's spot with their shapes off; a launched bullet's
// shapes are on until it parks again. So the heap makes no contacts, among its bullets or else.
TEST_F(WoodsGuns, ParkedBulletsTouchNothing) {
  Load(10);
  plane_->StartPlaying();
  auto* world = engine_->Module<kp::PhysicsWorld2D>();
  ASSERT_NE(world, nullptr);
  int parkedSeen = 0, flyingSeen = 0, maxContacts = 0;
  for (int f = 0; f < 300; ++f) {
    engine_->Frame();
    maxContacts = std::max(maxContacts, world->ContactCount());
    for (Gun* gun : {&plane_->mainGun, &plane_->wingGun, &plane_->sideGun}) {
      kp::Object* pool = gun->bulletPool.Get();
      ASSERT_NE(pool, nullptr);
      for (int i = 0; i < pool->ChildCount(); ++i) {
        kp::Object* bullet = pool->Child(i);
        bool parked = bullet->Get<PoolBullet>()->available;
        (parked ? parkedSeen : flyingSeen)++;
        for (int h = 0; h < bullet->ChildCount(); ++h) {
          kp::Object* sprite = bullet->Child(h)->Child(0);
          auto* shape = sprite->Get<kp::Collider2D>();
          ASSERT_NE(shape, nullptr) << sprite->Path();
          // A flying bullet's sprite that hit an enemy is hidden until the bullet parks.
          bool hidByAHit = !parked && !sprite->ActiveSelf();
          EXPECT_EQ(shape->InWorld(), !parked && !hidByAHit) << sprite->Path() << " at frame " << f;
        }
      }
    }
  }
  EXPECT_GT(parkedSeen, 0);
  EXPECT_GT(flyingSeen, 0);
  EXPECT_LT(maxContacts, 100) << "a heap of parked bullets would make hundreds";
}

}  // namespace

namespace {

// Death hides the plane's shadow and switches its shape off; the return flies it in from below
// the view, blinking, and makes it touchable again a second after it arrives.
TEST_F(WoodsGuns, ThePlaneIsTakenOutAndFliesBackIn) {
  Load(0);
  plane_->StartPlaying();
  for (int i = 0; i < 60; ++i) engine_->Frame();
  kp::Object* root = plane_->GetObject();
  auto* shape = root->Get<kp::Collider2D>();
  auto* shadow = root->Find("BodyHolder/PlaneShadow")->Get<kp::Renderer>();
  plane_->DisablePlayer();
  EXPECT_FALSE(plane_->gameActive);
  EXPECT_FALSE(plane_->isShooting);
  EXPECT_FALSE(shape->Enabled());
  EXPECT_FALSE(shadow->Enabled());

  plane_->EnablePlayer();
  EXPECT_TRUE(shadow->Enabled());
  EXPECT_TRUE(plane_->notControlling);
  float rigY = plane_->cameraParent->transform.Position().y;
  EXPECT_NEAR(root->transform.Position().y, rigY - 23, 0.3f);
  bool blinked = false;
  auto* sprite = root->Find("BodyHolder/KobbinPlane")->Get<kp::Renderer>();
  for (int i = 0; i < 3 * 60 + 5; ++i) {
    engine_->Frame();
    blinked = blinked || !sprite->Enabled();
  }
  EXPECT_TRUE(blinked);
  EXPECT_TRUE(sprite->Enabled());
  EXPECT_TRUE(plane_->gameActive);
  EXPECT_TRUE(plane_->isShooting);
  EXPECT_FALSE(shape->Enabled());  // untouchable for one second more
  for (int i = 0; i < 65; ++i) engine_->Frame();
  EXPECT_TRUE(shape->Enabled());
}

}  // namespace

namespace {

// The slow-time screen's shop: buying takes the price, using fires the weapon.
TEST_F(WoodsGuns, SlowTimeShopBuysAndUsesACharge) {
  woods::SaveOneLaserLevelProfile();
  engine_ = std::make_unique<kp::Engine>();
  engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
  engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
  std::string error;
  ASSERT_TRUE(engine_->LoadSceneNow("Woods", &error)) << error;
  engine_->Frame();
  PopUpHandler* popups = PopUpHandler::Instance();
  plane_ = PlaneManager::Instance();
  ASSERT_TRUE(popups && plane_);
  plane_->StartPlaying();
  engine_->Frame();
  popups->BuyLaser();
  EXPECT_EQ(MainRun().kobbinPlane.laserWeaponNumber, 1);
  EXPECT_EQ(MainRun().kobbinPlane.stars, 50);
  popups->BuyLaser();  // 50 stars are not enough for another
  EXPECT_EQ(MainRun().kobbinPlane.laserWeaponNumber, 1);
  EXPECT_EQ(MainRun().kobbinPlane.stars, 50);
  popups->UseLaser();
  EXPECT_EQ(MainRun().kobbinPlane.laserWeaponNumber, 0);
  EXPECT_TRUE(plane_->weaponLaser->ActiveSelf());
  EXPECT_EQ(MainRun().popUpHandler.popupType, 0);
  popups->UseLaser();  // none left: nothing more starts
  EXPECT_EQ(MainRun().kobbinPlane.laserWeaponNumber, 0);
}

}  // namespace
