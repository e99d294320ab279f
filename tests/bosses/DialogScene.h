#pragma once
// A gameplay scene of the game ("Woods") loaded at a chosen stage with a chosen seed, for the
// tests of the pre-fight dialog and the star showers; the run and the store as a new process
// has them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/SceneLookups.h"

namespace kptest {

class DialogScene : public ::testing::Test {
 protected:
  void TearDown() override {
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
  }
  void Open(int stage, uint64_t seed = 1) {
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    MainRun().levelGenerator.currentStage = stage;
    kp::EngineConfig config = ConfigFor(kp::DefaultContentDir());
    config.headless = true;
    config.seed = seed;
    engine_ = std::make_unique<kp::Engine>(config);
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow("Woods", &error)) << error;
    engine_->Frame();
  }
  void Frames(int n) { RunFrames(*engine_, n); }
  // The sprite of the commander's face in the bubble.
  std::string FaceSprite() {
    kp::Object* face = Named("BossFace");
    auto* image = face ? face->Get<kp::Image>() : nullptr;
    return image ? image->sprite : "<no BossFace>";
  }
  template <class T>
  T* Find() {
    return engine_->FindComponent<T>(true);
  }
  kp::Object* Named(const std::string& name) { return kptest::Named(*engine_, name); }
  std::string TextOf(const std::string& name) { return kptest::TextOf(*engine_, name); }

  std::unique_ptr<kp::Engine> engine_;
};

}  // namespace kptest
