// The frame-rate display: the mean unscaled rate of each half second, two decimals, yellow
// under 25 frames a second; slow time shows the real rate, a paused clock no nonsense.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Text.h"
#include "shell/HUDFPS.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

const kp::Color kYellow{1, 0.92f, 0.016f, 1}, kGreen{0, 1, 0, 1};

TEST(FrameRate, ShowsTheMeanRateOfEachHalfSecond) {
  struct Case {
    double dt;
    float timeScale;
    const char* text;
    kp::Color color;
  } cases[] = {
      {1.0 / 60, 1, "60.00 FPS", kGreen},
      {1.0 / 60, 0.1f, "60.00 FPS", kGreen},  // slow time: the real rate
      {1.0 / 20, 1, "20.00 FPS", kYellow},
      {1.0 / 25, 1, "25.00 FPS", kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    kp::EngineConfig config;
    config.frameTime = c.dt;
    kp::Engine engine(config);
    kp::Object* o = engine.CreateObject("FrameRate");
    auto* text = o->Add<kp::Text>();
    o->Add<HUDFPSnewUI>();
    kp::Time::setTimeScale(c.timeScale);
    // Two intervals of half a second of game time.
    kptest::RunFrames(engine, static_cast<int>(std::ceil(1.1 / (c.dt * c.timeScale))));
    EXPECT_EQ(text->text, c.text);
    EXPECT_EQ(text->color, c.color);
    kp::Time::setTimeScale(1);
  }
}

TEST(FrameRate, APausedClockShowsNoBrokenNumber) {
  kp::Engine engine;
  kp::Object* o = engine.CreateObject("FrameRate");
  auto* text = o->Add<kp::Text>();
  auto* display = o->Add<HUDFPS1>();
  kptest::RunFrames(engine, 40);
  ASSERT_EQ(text->text, "60.00 FPS");
  kp::Time::setTimeScale(0);
  kptest::RunFrames(engine, 100);
  EXPECT_TRUE(std::isfinite(display->accum));
  EXPECT_EQ(text->text, "60.00 FPS");
  kp::Time::setTimeScale(1);
  kptest::RunFrames(engine, 40);
  EXPECT_TRUE(std::isfinite(display->accum));
  EXPECT_EQ(text->text, "60.00 FPS");
}

}  // namespace
