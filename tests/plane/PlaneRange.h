#pragma once
// The plane alone with its body, its damage overlays, a HUD of texts and bars, and what it can
// pick up (tests/data/plane): each pick-up waits far off until a test lays it on the plane.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plane/KobbinPlane.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"

namespace planerange {

class Range : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override {
    engine_.reset();
    Fresh();
  }
  static void Fresh() {
    kp::Store::UseMemory();
    ResetRun(Family::Main);
  }
  // Loads the range afresh; with `armorLvl` set, the stored profile has that armor level.
  void Load(int armorLvl = -1) {
    engine_.reset();
    Fresh();
    if (armorLvl >= 0) {
      MainRun().kobbinPlane.armorLvl = armorLvl;
      KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
    }
    MainRun().levelGenerator.currentStage = 1;
    engine_ = std::make_unique<kp::Engine>(kptest::ConfigFor(kptest::DataDir("plane")));
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow("PlaneRange", &error)) << error;
    engine_->Frame();
    plane_ = KobbinPlane::Instance();
    ASSERT_NE(plane_, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  // Lays `path` (an absolute path) on the plane for a few frames, then takes it away again.
  void Touch(const std::string& path) {
    kp::Ptr<kp::Object> o = engine_->FindPath(path);
    ASSERT_TRUE(o) << path;
    kp::Vec3 home = o->transform.Position();
    o->transform.SetPosition({0, 0, 0});
    Frames(3);
    if (o) o->transform.SetPosition(home);
    Frames(2);
  }
  kp::Object* Path(const std::string& path) { return engine_->FindPath(path); }
  // How many of the nine overlays of `holder` show.
  int Shown(const std::string& holder) {
    kp::Object* h = Path("Plane/BodyHolder/KobbinPlane/" + holder);
    int n = 0;
    for (int i = 0; h && i < h->ChildCount(); ++i) n += h->Child(i)->ActiveSelf() ? 1 : 0;
    return n;
  }

  std::unique_ptr<kp::Engine> engine_;
  KobbinPlane* plane_ = nullptr;
};

}  // namespace planerange
