// The steps a frame's input passes through before the game reads it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "tests/engine/EngineTestSupport.h"

TEST(InputStages, EachStepSeesTheFrameAndTheStepsBeforeItAndTheGameReadsTheLast) {
  kp::Engine engine{kptest::ConfigFor(kptest::DataDir("engine"))};
  std::vector<long> seen;
  // The first step presses on frame 3 at (10, 20); the second moves the finger it pressed with.
  engine.AddInputStage([&](long frame, kp::InputEvents& e) {
    seen.push_back(frame);
    if (frame == 3) e = {true, false, true, false, true, {10, 20}};
  });
  engine.AddInputStage([](long, kp::InputEvents& e) {
    if (e.pressed) e.position.x += 5;
  });
  for (int i = 0; i < 4; ++i) {
    engine.Frame(kp::InputEvents{});
    const bool pressedNow = engine.FrameCount() == 3;
    EXPECT_EQ(kp::Input::GetPointerDown(), pressedNow) << "frame " << engine.FrameCount();
    if (pressedNow) {
      EXPECT_FLOAT_EQ(kp::Input::PointerPosition().x, 15);
      EXPECT_FLOAT_EQ(kp::Input::PointerPosition().y, 20);
    }
  }
  EXPECT_EQ(seen, (std::vector<long>{1, 2, 3, 4}));
}
