#pragma once
// A test that runs the game's and the tutorial's components in one engine: both families' run
// states and the menus start fresh on an in-memory store holding a player with the main gun at
// level 3 and 300 stars, and go back to fresh ones after the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menus/MenuRunState.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"

namespace kptest {

class FamilyEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    Fresh();
    profile::PlaneProfile stored;
    stored.mainGunLvl = 3;
    stored.stars = 300;
    profile::SavePlaneProfile(stored);
  }
  void TearDown() override {
    engine_.reset();
    Fresh();
  }
  static void Fresh() {
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    ResetRun(Family::Tutorial);
    ResetMenus();
  }
  // `contentDir` empty: the game's own content.
  void Load(const std::string& scene, const std::string& contentDir = "") {
    engine_.reset();
    engine_ = std::make_unique<kp::Engine>(ConfigFor(contentDir));
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow(scene, &error)) << error;
    engine_->Frame();
  }

  std::unique_ptr<kp::Engine> engine_;
};

}  // namespace kptest
