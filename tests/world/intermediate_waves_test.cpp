// The Intermediate waves of the first stages, each copied onto Woods above the view as a spawn
// marker makes it: it flies without a log line, what it carries (enemies, fences) comes into the
// view, and the wave removes itself once its last flight is over.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"

namespace {

TEST(IntermediateWaves, EachFliesIntoTheViewWithoutALogLineAndEnds) {
  for (int n = 1; n <= 5; ++n) {
    const std::string name = "EnemyWaves/Intermediate/EnemyWaveIntermediate" + std::to_string(n);
    SCOPED_TRACE(name);
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    std::string error;
    auto engine = kptest::LoadGameScene("Woods", &error);
    ASSERT_NE(engine, nullptr) << error;
    kp::Camera* camera = kp::Camera::Main();
    ASSERT_NE(camera, nullptr);
    kptest::LogCapture logs;
    float top = camera->transform().Position().y + 18.5f;
    kp::Ptr<kp::Object> wave(engine->Instantiate(name, {0, top, 1}, {}, nullptr, &error));
    ASSERT_TRUE(wave) << error;
    bool seen = false;
    for (int f = 0; f < 60 * 20 && wave; ++f) {
      engine->Frame();
      if (seen || !wave) continue;
      float camY = camera->transform().Position().y;
      std::vector<kp::Collider2D*> shapes;
      wave->GetAllInChildren(shapes);
      for (kp::Collider2D* c : shapes)
        seen = seen || std::abs(c->transform().Position().y - camY) < 14;
    }
    EXPECT_TRUE(seen) << "what the wave carries came into the view";
    EXPECT_FALSE(wave) << "the wave is gone after its flights";
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
    engine.reset();
  }
  kp::Store::UseMemory();
  ResetRun(Family::Main);
}

}  // namespace
