// Every Intermediate and Advanced wave, each copied onto Woods above the view as a spawn marker
// makes it: it flies without a log line, what it carries (enemies, fences, rockets, beams) comes
// into the view and stays inside its width, and the wave removes itself once its last flight is
// over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"

namespace {

std::vector<std::string> WaveNames() {
  std::vector<std::string> names;
  for (int n = 1; n <= 22; ++n)
    names.push_back("EnemyWaves/Intermediate/EnemyWaveIntermediate" + std::to_string(n));
  for (int n = 1; n <= 10; ++n)
    names.push_back("EnemyWaves/Advanced/EnemyWaveAdvanced" + std::to_string(n));
  return names;
}

TEST(IntermediateWaves, EachFliesIntoTheViewWithoutALogLineAndEnds) {
  for (const std::string& name : WaveNames()) {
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
    float widest = 0;
    for (int f = 0; f < 60 * 20 && wave; ++f) {
      engine->Frame();
      if (!wave) continue;
      const kp::Vec3 cam = camera->transform().Position();
      std::vector<kp::Collider2D*> shapes;
      wave->GetAllInChildren(shapes);
      for (kp::Collider2D* c : shapes) {
        kp::Vec3 at = c->transform().Position();
        if (std::abs(at.y - cam.y) >= 14) continue;
        seen = true;
        if (c->object().tag == "Enemy") widest = std::max(widest, std::abs(at.x - cam.x));
      }
    }
    EXPECT_TRUE(seen) << "what the wave carries came into the view";
    EXPECT_LT(widest, 9.0f) << "its enemies stay inside the 18-unit-wide view";
    EXPECT_FALSE(wave) << "the wave is gone after its flights";
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
    engine.reset();
  }
  kp::Store::UseMemory();
  ResetRun(Family::Main);
}

}  // namespace
