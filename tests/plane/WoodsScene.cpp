/*
 * Plays the scene inside the test process by turning gestures into input events, one frame at a
 * time. Each gesture fills in an event and hands it to Step, which adds the finger's position and
 * runs a frame; whether the finger is down and where it is are remembered between calls. Load has
 * to come before any gesture, and the stored profile before Load.
 */
#include "tests/plane/WoodsScene.h"

#include <gtest/gtest.h>

#include "menus/PopUpHandler.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Input.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/ui/UIRect.h"
#include "profile/PlaneProfile.h"
#include "shell/RunState.h"
#include "world/LevelGenerator.h"

namespace woods {

void SaveOneLaserLevelProfile() {
  profile::Levels levels{};
  levels[8] = 1;  // laser
  profile::SetPlaneLevels(MainRun().kobbinPlane, levels);
  MainRun().kobbinPlane.stars = 450;
  MainRun().kobbinPlane.laserWeaponNumber = 0;
  KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
}

bool Scene::Load(std::string* error) {
  // The run state outlives an engine, so what an earlier test left in it is overwritten before the
  // scene loads.
  MainRun().levelGenerator.currentStage = 1;
  MainRun().levelGenerator.checkpoint = false;
  MainRun().popUpHandler.popupType = 5;
  MainRun().popUpHandler.gameStarted = false;
  MainRun().planeManager.controlType = 1;
  // Ends the old engine first; assignment alone would build the new one while the old still lived.
  engine_.reset();
  engine_ = std::make_unique<kp::Engine>();
  engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
  engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
  held_ = false;
  if (!engine_->LoadSceneNow("Woods", error)) return false;
  engine_->Frame();
  plane = PlaneManager::Instance();
  // False with no error text means that the scene loaded but has no plane manager.
  return plane != nullptr;
}

void Scene::Step(kp::InputEvents e) {
  e.position = at_;
  engine_->Frame(e);
}

void Scene::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // A new event for every frame, so a press or lift lasts one frame while holding goes on.
    kp::InputEvents e;
    e.held = held_;
    Step(e);
  }
}

void Scene::Press(kp::Vec2 p) {
  EXPECT_FALSE(held_) << "a touch while the finger is down";
  kp::InputEvents e;
  e.pressed = e.held = held_ = true;
  // Must precede Step, which stamps this position on the event.
  at_ = p;
  Step(e);
}

void Scene::Release() {
  EXPECT_TRUE(held_) << "a lift while the finger is up";
  kp::InputEvents e;
  e.released = true;
  held_ = false;
  Step(e);
}

void Scene::Move(kp::Vec2 p) {
  EXPECT_TRUE(held_) << "a move while the finger is up";
  kp::InputEvents e;
  e.moved = e.held = true;
  at_ = p;
  Step(e);
}

// Takes two frames, so the scene sees the press and the lift separately.
void Scene::Tap(kp::Vec2 p) {
  Press(p);
  Release();
}

void Scene::Back() {
  kp::InputEvents e;
  e.back = true;
  e.held = held_;
  Step(e);
}

void Scene::FocusLost() {
  engine_->SendApplicationPause(true);
  Frames(1);
}

void Scene::FocusGained() {
  engine_->SendApplicationPause(false);
  Frames(1);
}

kp::Vec2 Scene::Point(float x, float yFromTop) {
  // Flips y: in a window 960 high, 62 from the top becomes 898 from the bottom.
  return {x, static_cast<float>(kp::Screen::height()) - yFromTop};
}

kp::Vec2 Scene::Middle(const std::string& path) const {
  kp::Object* o = engine_->FindPath(path);
  EXPECT_NE(o, nullptr) << path;
  auto* rect = o ? o->Get<kp::UIRect>() : nullptr;
  if (!rect) return {};
  kp::Rect r = rect->CanvasRect();
  // Canvas rectangles are taken as 540 by 960 units and scaled to the window: at a width of 1080,
  // a middle of x = 270 becomes 540.
  float sx = static_cast<float>(kp::Screen::width()) / 540.0f;
  float sy = static_cast<float>(kp::Screen::height()) / 960.0f;
  return {(r.xMin + r.xMax) / 2 * sx, (r.yMin + r.yMax) / 2 * sy};
}

kp::Object* Scene::Named(const std::string& name) const {
  kp::Object* found = nullptr;
  engine_->ForEachObject([&](kp::Object& o) {
    // The walk goes on after a match, so this check keeps the first of several objects with the
    // same name.
    if (!found && o.name == name) found = &o;
  });
  return found;
}

}  // namespace woods
