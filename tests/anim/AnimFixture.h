#pragma once
// Shared set-up of the animation tests: an engine on tests/data/anim with the animation
// system, a component that records the events it receives, and captured log lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace kp::animtest {

// Receives clip events: "Tick"(int), "Note"(string), "HoldHere" (stops the clip "Pause").
class AnimTestReceiver : public Component {
  KP_COMPONENT(AnimTestReceiver)
  std::vector<std::string> log;
  void Tick(int i) { log.push_back("tick" + std::to_string(i)); }
  void Note(std::string s) { log.push_back(std::move(s)); }
  void HoldHere();
};

class AnimTest : public ::testing::Test {
 protected:
  // Frames of 1/16 s, so that times add up exactly.
  static constexpr float kDt = 1.0f / 16;

  AnimTest();
  ~AnimTest() override;

  Object* Make(const std::string& name, Object* parent = nullptr) {
    return engine->CreateObject(name, parent);
  }
  // A clip player on `o` with these clips, set up before it wakes, as a loaded scene does.
  Animation* Player(Object* o, std::vector<std::string> clips, bool playAutomatically = false);
  Animator* StatePlayer(Object* o, const std::string& controller);
  AnimTestReceiver* Receiver(Object* o) { return o->Add<AnimTestReceiver>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  // Captured log lines (warnings and errors) that contain `part`.
  int LogsWith(const std::string& part) const;

  EngineConfig config;
  std::unique_ptr<Engine> engine;
  std::vector<std::string> logs;

 private:
  Log::Sink previous_;
};

}  // namespace kp::animtest
