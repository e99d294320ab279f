// The real "Woods" scene played with taps, in-process: the buttons are found by their
// rectangles, so the tests follow the screens' layout.
#include <gtest/gtest.h>

#include "menus/PopUpHandler.h"
#include "plane/Interface.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Text.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/plane/WoodsScene.h"

namespace {

using woods::Scene;

class WoodsTaps : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    woods::SaveOneLaserLevelProfile();
    std::string error;
    ASSERT_TRUE(scene_.Load(&error)) << error;
    plane_ = scene_.plane;
  }
  void TearDown() override {
    scene_.Unload();
    kp::Store::UseMemory();
  }

  std::string HudStars() {
    kp::Object* o = scene_.Named("StarsText");
    auto* t = o ? o->Get<kp::Text>() : nullptr;
    return t ? t->text : "(no StarsText)";
  }
  float PlaneAboveRig() {
    return plane_->transform().Position().y - plane_->cameraParent->transform.Position().y;
  }

  Scene scene_;
  PlaneManager* plane_ = nullptr;
};

// Take off, fly, lift the finger into slow time, buy the first laser charge and tap its icon
// at once: the laser fires. The HUD counts the stars down with the purchase; while the laser
// runs (no slow time) the plane keeps its place in the view.
TEST_F(WoodsTaps, TheIconOfAFirstChargeFiresOnTheNextTap) {
  const std::string holder = "Canvas/SlowTimeScreen/PowerUpLaserHolder/Holder/";
  scene_.Tap(Scene::Point(270, 450));  // the start circle
  scene_.Frames(40);
  EXPECT_EQ(HudStars(), "450");
  scene_.Press(Scene::Point(270, 700));
  scene_.Frames(10);
  scene_.Release();
  scene_.Frames(12);
  ASSERT_FLOAT_EQ(kp::Time::timeScale(), 0.1f);
  scene_.Tap(scene_.Middle(holder + "ButtonBuy"));
  EXPECT_EQ(MainRun().kobbinPlane.laserWeaponNumber, 1);
  EXPECT_EQ(MainRun().kobbinPlane.stars, 50);
  scene_.Tap(scene_.Middle(holder + "PowerUpIcon"));
  EXPECT_EQ(MainRun().kobbinPlane.laserWeaponNumber, 0) << "the tap on the icon was lost";
  EXPECT_TRUE(plane_->weaponLaser->ActiveSelf());
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 1.0f);
  EXPECT_EQ(HudStars(), "50");

  float above = PlaneAboveRig();
  scene_.Frames(120);
  EXPECT_EQ(plane_->activeWeapon.Get(), plane_->weaponLaser.Get());
  EXPECT_NEAR(PlaneAboveRig(), above, 1e-3f);
}

// The keep-playing and game-over screens wait on the clock (a restart, the main scene): the
// pause button leaves them running.
TEST_F(WoodsTaps, ThePauseButtonDoesNothingOverTheEndOfARun) {
  scene_.Tap(Scene::Point(270, 450));
  scene_.Frames(40);
  PopUpHandler* popups = PopUpHandler::Instance();
  ASSERT_NE(popups, nullptr);
  const kp::Vec2 pauseButton = scene_.Middle("Canvas/PauseButton");
  // As the plane's death does.
  const int health = MainRun().kobbinPlane.health;
  MainRun().kobbinPlane.health = 0;
  plane_->DisablePlayer();
  popups->ShowKeepPlayingScreen();
  scene_.Tap(pauseButton);
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 1.0f);
  EXPECT_EQ(MainRun().popUpHandler.popupType, 3);
  popups->ShowGameOverScreen();
  scene_.Tap(pauseButton);
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 1.0f);
  EXPECT_EQ(MainRun().popUpHandler.popupType, 4);
  EXPECT_FALSE(Interface::Instance()->PausedByButton());
  MainRun().kobbinPlane.health = health;
}

}  // namespace
