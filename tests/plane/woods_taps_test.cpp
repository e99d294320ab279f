// The real "Woods" scene played with taps, in-process: the buttons are found by their
// rectangles, so the tests follow the screens' layout.
#include <gtest/gtest.h>

#include "menus/PopUpHandler.h"
#include "plane/Interface.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Text.h"
#include "platform/store/Store.h"
#include "platform/ui/UIRect.h"
#include "profile/PlaneProfile.h"
#include "world/LevelGenerator.h"

namespace {

class WoodsTaps : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    LevelGenerator::currentStage = 1;
    LevelGenerator::checkpoint = false;
    PopUpHandler::popupType = 5;
    PopUpHandler::gameStarted = false;
    PlaneManager::controlType = 1;
    profile::Levels levels{};
    levels[8] = 1;  // laser
    profile::SetPlaneLevels(levels);
    KobbinPlane::stars = 450;
    KobbinPlane::laserWeaponNumber = 0;
    KobbinPlane::SavePlaneState();
    engine_ = std::make_unique<kp::Engine>();
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow("Woods", &error)) << error;
    engine_->Frame();
    plane_ = PlaneManager::Instance();
    ASSERT_NE(plane_, nullptr);
  }
  void TearDown() override {
    engine_.reset();
    kp::Store::UseMemory();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      kp::InputEvents e;
      e.held = held_;
      e.position = at_;
      engine_->Frame(e);
    }
  }
  void Press(kp::Vec2 p) {
    kp::InputEvents e;
    e.pressed = e.held = true;
    e.position = at_ = p;
    held_ = true;
    engine_->Frame(e);
  }
  void Release() {
    kp::InputEvents e;
    e.released = true;
    e.position = at_;
    held_ = false;
    engine_->Frame(e);
  }
  void Tap(kp::Vec2 p) {
    Press(p);
    Release();
  }
  // Window pixels from the bottom left.
  static kp::Vec2 Point(float x, float yFromTop) {
    return {x, static_cast<float>(kp::Screen::height()) - yFromTop};
  }
  // The middle of a button of the slow-time screen, in window pixels.
  kp::Vec2 Middle(const std::string& path) {
    kp::Object* o = engine_->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    auto* rect = o ? o->Get<kp::UIRect>() : nullptr;
    if (!rect) return {};
    kp::Rect r = rect->CanvasRect();
    float sx = static_cast<float>(kp::Screen::width()) / 540.0f;
    float sy = static_cast<float>(kp::Screen::height()) / 960.0f;
    return {(r.xMin + r.xMax) / 2 * sx, (r.yMin + r.yMax) / 2 * sy};
  }
  std::string HudStars() {
    kp::Object* o = nullptr;
    engine_->ForEachObject([&](kp::Object& x) {
      if (!o && x.name == "StarsText") o = &x;
    });
    auto* t = o ? o->Get<kp::Text>() : nullptr;
    return t ? t->text : "(no StarsText)";
  }
  float PlaneAboveRig() {
    return plane_->transform().Position().y - plane_->cameraParent->transform.Position().y;
  }

  std::unique_ptr<kp::Engine> engine_;
  PlaneManager* plane_ = nullptr;
  bool held_ = false;
  kp::Vec2 at_;
};

// Take off, fly, lift the finger into slow time, buy the first laser charge and tap its icon
// at once: the laser fires. The HUD counts the stars down with the purchase; while the laser
// runs (no slow time) the plane keeps its place in the view.
TEST_F(WoodsTaps, TheIconOfAFirstChargeFiresOnTheNextTap) {
  const std::string holder = "Canvas/SlowTimeScreen/PowerUpLaserHolder/Holder/";
  Tap(Point(270, 450));  // the start circle
  Frames(40);
  EXPECT_EQ(HudStars(), "450");
  Press(Point(270, 700));
  Frames(10);
  Release();
  Frames(12);
  ASSERT_FLOAT_EQ(kp::Time::timeScale(), 0.1f);
  Tap(Middle(holder + "ButtonBuy"));
  EXPECT_EQ(KobbinPlane::laserWeaponNumber, 1);
  EXPECT_EQ(KobbinPlane::stars, 50);
  Tap(Middle(holder + "PowerUpIcon"));
  EXPECT_EQ(KobbinPlane::laserWeaponNumber, 0) << "the tap on the icon was lost";
  EXPECT_TRUE(plane_->weaponLaser->ActiveSelf());
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 1.0f);
  EXPECT_EQ(HudStars(), "50");

  float above = PlaneAboveRig();
  Frames(120);
  EXPECT_EQ(plane_->activeWeapon.Get(), plane_->weaponLaser.Get());
  EXPECT_NEAR(PlaneAboveRig(), above, 1e-3f);
}

// The keep-playing and game-over screens wait on the clock (a restart, the main scene): the
// pause button leaves them running.
TEST_F(WoodsTaps, ThePauseButtonDoesNothingOverTheEndOfARun) {
  Tap(Point(270, 450));
  Frames(40);
  PopUpHandler* popups = PopUpHandler::Instance();
  ASSERT_NE(popups, nullptr);
  const kp::Vec2 pauseButton = Middle("Canvas/HUD/PauseButton");
  // As the plane's death does.
  const int health = KobbinPlane::health;
  KobbinPlane::health = 0;
  plane_->DisablePlayer();
  popups->ShowKeepPlayingScreen();
  Tap(pauseButton);
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 1.0f);
  EXPECT_EQ(PopUpHandler::popupType, 3);
  popups->ShowGameOverScreen();
  Tap(pauseButton);
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 1.0f);
  EXPECT_EQ(PopUpHandler::popupType, 4);
  EXPECT_FALSE(Interface::Instance()->PausedByButton());
  KobbinPlane::health = health;
}

}  // namespace
