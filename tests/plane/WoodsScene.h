#pragma once
// The real "Woods" scene in this process, played with pointer events, the back key and focus
// changes. Buttons are found by their rectangles, so tests follow the screens' layout.

#include <memory>
#include <string>

#include "platform/engine/Engine.h"

class PlaneManager;

namespace woods {

// Saves the main run's plane to the store with the first laser level, 450 stars and no laser
// charge yet: enough to buy one charge in slow time. Written before the scene loads.
void SaveOneLaserLevelProfile();

class Scene {
 public:
  // Loads "Woods" afresh, with the statics of a new run from the start circle; the profile in
  // the store is the one the test wrote.
  bool Load(std::string* error);
  void Unload() { engine_.reset(); }

  void Frames(int n);
  void Press(kp::Vec2 p);
  void Release();
  // The finger, held, moves to `p`.
  void Move(kp::Vec2 p);
  void Tap(kp::Vec2 p);
  void Back();
  void FocusLost();
  void FocusGained();
  bool Held() const { return held_; }

  // Window pixels from the bottom left, of a point given from the top left.
  static kp::Vec2 Point(float x, float yFromTop);
  // The middle of a canvas object (a button), in window pixels.
  kp::Vec2 Middle(const std::string& path) const;
  // The object named `name`, active or not.
  kp::Object* Named(const std::string& name) const;

  kp::Engine& Engine() { return *engine_; }
  PlaneManager* plane = nullptr;

 private:
  void Step(kp::InputEvents e);
  std::unique_ptr<kp::Engine> engine_;
  bool held_ = false;
  kp::Vec2 at_;
};

}  // namespace woods
