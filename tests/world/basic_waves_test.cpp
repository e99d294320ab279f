// The game's 24 Basic waves as the player meets them: every slot flies a clip that exists, from
// above the view, inside its width while it can be seen, and out of it again within 4 to 8
// seconds; no slot outlasts the first (the wave goes after the first slot's flight). A wave is
// made 19.5 units above the camera's centre and climbs with it, so its own y of -2 is the view's
// top edge less a plane's half length and -37 the bottom edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

constexpr float kTopOut = -2, kBottomOut = -37;
constexpr float kHalfWidthIn = 9 - 1.4f;  // the view's half width less half a plane

float At(const kp::AnimationClip& clip, kp::AnimProperty p, float t) {
  for (const kp::AnimCurve& c : clip.curves)
    if (c.path.empty() && c.property == p) return c.Evaluate(t);
  return 0;
}

TEST(BasicWaves, EverySlotFliesInFromAboveAcrossTheViewAndOutAgain) {
  kp::Engine engine(kptest::ConfigFor(kp::DefaultContentDir()));
  engine.AddModule(kp::CreateAnimationModule(engine.Config()));
  for (int n = 1; n <= 24; ++n) {
    std::string path = "EnemyWaves/Basic/EnemyWaveBasic" + std::to_string(n);
    SCOPED_TRACE(path);
    kp::Object* wave = engine.Instantiate(path, kp::Vec3{0, 0, 0});
    ASSERT_NE(wave, nullptr);
    ASSERT_GE(wave->ChildCount(), 3);
    float first = 0;
    for (int i = 0; i < wave->ChildCount(); ++i) {
      SCOPED_TRACE("slot " + std::to_string(i));
      kp::Object* slot = wave->Child(i);
      ASSERT_GE(slot->ChildCount(), 1);
      auto* flight = slot->Child(0)->Get<kp::Animation>();
      ASSERT_NE(flight, nullptr);
      const kp::AnimationClip* clip = flight->DefaultClip();
      ASSERT_NE(clip, nullptr);
      if (i == 0) first = clip->length;
      EXPECT_LE(clip->length, first + 1e-4f);
      EXPECT_GE(clip->length, 4);
      EXPECT_LE(clip->length, 8);
      kp::Vec3 at = slot->transform.localPosition;
      using P = kp::AnimProperty;
      EXPECT_GE(at.y + At(*clip, P::PositionY, 0), kTopOut);
      float endY = at.y + At(*clip, P::PositionY, clip->length);
      EXPECT_TRUE(endY <= kBottomOut || endY >= kTopOut) << endY;
      bool seen = false;
      for (float t = 0; t <= clip->length; t += 0.02f) {
        float x = at.x + At(*clip, P::PositionX, t), y = at.y + At(*clip, P::PositionY, t);
        if (y > kTopOut || y < kBottomOut) continue;
        seen = true;
        ASSERT_LE(std::fabs(x), kHalfWidthIn) << "at " << t << " s, y " << y;
      }
      EXPECT_TRUE(seen);
    }
    engine.Destroy(wave);
    engine.Frame();
  }
}

}  // namespace
