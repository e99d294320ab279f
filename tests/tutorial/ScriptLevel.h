#pragma once
// The tutorial script's small level (tests/data/tutorial_script): the timeline on "Tutorial",
// the mentor's bubble and panel with their forced twins, the four super-weapon holders and the
// tutorial boss plane; a new process's run state, the timeline not yet started.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/SceneLookups.h"
#include "tutorial/TutorialEvents.h"

namespace kptest {

class ScriptLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    ResetRun(Family::Tutorial);
    kp::EngineConfig config = ConfigFor(DataDir("tutorial_script"));
    config.headless = true;
    engine_ = std::make_unique<kp::Engine>(config);
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow("ScriptLevel", &error)) << error;
    engine_->Frame();
    events_ = engine_->FindComponent<TutorialEvents>(true);
    ASSERT_NE(events_, nullptr);
  }
  void TearDown() override {
    kp::Time::setTimeScale(1);
    engine_.reset();
    ResetRun(Family::Main);
    ResetRun(Family::Tutorial);
  }
  TutorialEventsState& Lesson() { return TutorialRun().tutorialEvents; }
  void Frames(int n) { RunFrames(*engine_, n); }
  // Frames until the timeline has counted `seconds` (at most `limit` frames).
  void RunTo(float seconds, int limit = 20000) {
    for (int i = 0; i < limit && events_->timeElapsed < seconds; ++i) engine_->Frame();
  }
  kp::Object* Named(const std::string& name) { return kptest::Named(*engine_, name); }
  std::string TextOf(const std::string& name) { return kptest::TextOf(*engine_, name); }
  std::string SpriteOf(const std::string& name) {
    kp::Object* o = Named(name);
    auto* image = o ? o->Get<kp::Image>() : nullptr;
    return image ? image->sprite : "<no image " + name + ">";
  }
  bool Active(const std::string& name) {
    kp::Object* o = Named(name);
    return o && o->ActiveSelf();
  }
  // What the pop-up handler does when a super weapon is used in the forced step, and the
  // weapon's own return to normal time.
  void UseWeapon() {
    if (kp::Object* panel = Named("BossHealthArmorScoreHolderForce")) panel->SetActive(false);
    Lesson().expectingRelease = 3;
    kp::Time::setTimeScale(1);
  }
  // What the flight controller does when the finger is lifted while the lesson waits for it.
  void LiftFinger() {
    Lesson().releasedFinger = true;
    Named("Tutorial")->SendMessage("ForceClickedYES");
  }

  std::unique_ptr<kp::Engine> engine_;
  TutorialEvents* events_ = nullptr;
};

}  // namespace kptest
