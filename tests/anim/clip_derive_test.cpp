// Clips made from other clips: a mirror in x turns the path and its heading over, an offset
// moves only the animated object itself, a delay moves keys and events later; chains of them
// add up, and broken ones give one line naming the file and the field.
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Engine.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

const kp::AnimCurve* CurveOf(const kp::AnimationClip& c, const std::string& path,
                             kp::AnimProperty p) {
  for (const kp::AnimCurve& curve : c.curves)
    if (curve.path == path && curve.property == p) return &curve;
  return nullptr;
}

class DerivedClips : public ::testing::Test {
 protected:
  kp::AnimationClip Load(const std::string& path) {
    kp::AnimationClip clip;
    std::string error;
    EXPECT_TRUE(kp::LoadClip(engine.Content(), path, clip, &error)) << error;
    return clip;
  }
  std::string ErrorOf(const std::string& path) {
    kp::AnimationClip clip;
    std::string error;
    EXPECT_FALSE(kp::LoadClip(engine.Content(), path, clip, &error)) << path;
    return error;
  }
  kp::Engine engine{kptest::ConfigFor(kptest::DataDir("anim"))};
};

TEST_F(DerivedClips, MirrorOffsetAndDelayAtChosenTimes) {
  using P = kp::AnimProperty;
  struct Case {
    const char* clip;
    const char* name;
    float length, eventTime;
    kp::WrapMode wrap;
    double t;
    float x, y, turn, bodyX;
  };
  // The source: x 2 -> 6, y 0 -> -10 through -4 (smooth, given slopes), a turn 0 -> 30, a child
  // that slides 1 -> 3, an event at 0.5, 1.2 s long.
  const Case cases[] = {
      {"Test/Path", "Path", 1.2f, 0.5f, kp::WrapMode::Once, 0.5, 4, -4, 15, 2},
      {"Derived/Mirrored", "Mirrored", 1.2f, 0.5f, kp::WrapMode::Once, 0.5, -4, -4, -15, -2},
      {"Derived/Mirrored", "Mirrored", 1.2f, 0.5f, kp::WrapMode::Once, 1.0, -6, -10, -30, -3},
      // Moved: only the own object's position; 0.5 s later, the first pose held until then.
      {"Derived/Moved", "Later", 1.7f, 1.0f, kp::WrapMode::Loop, 0.25, 3, 5, 0, 1},
      {"Derived/Moved", "Later", 1.7f, 1.0f, kp::WrapMode::Loop, 1.0, 5, 1, 15, 2},
      {"Derived/Chained", "Chained", 1.2f, 0.5f, kp::WrapMode::Once, 1.0, -7, -10, -30, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.t));
    kp::AnimationClip clip = Load(c.clip);
    EXPECT_EQ(clip.name, c.name);
    EXPECT_FLOAT_EQ(clip.length, c.length);
    EXPECT_EQ(clip.wrap, c.wrap);
    ASSERT_EQ(clip.events.size(), 1u);
    EXPECT_FLOAT_EQ(clip.events[0].time, c.eventTime);
    float t = static_cast<float>(c.t);
    EXPECT_NEAR(CurveOf(clip, "", P::PositionX)->Evaluate(t), c.x, 1e-4);
    EXPECT_NEAR(CurveOf(clip, "", P::PositionY)->Evaluate(t), c.y, 1e-4);
    EXPECT_NEAR(CurveOf(clip, "", P::RotationZ)->Evaluate(t), c.turn, 1e-4);
    EXPECT_NEAR(CurveOf(clip, "Body", P::PositionX)->Evaluate(t), c.bodyX, 1e-4);
  }
  // The mirrored smooth curve bends the same way: its slopes keep their sign in y.
  kp::AnimationClip mirrored = Load("Derived/Mirrored");
  EXPECT_NEAR(CurveOf(mirrored, "", P::PositionY)->Evaluate(0.25f),
              CurveOf(Load("Test/Path"), "", P::PositionY)->Evaluate(0.25f), 1e-5);
}

TEST_F(DerivedClips, BrokenDerivationsGiveOneLineNamingFileAndField) {
  struct Case {
    const char* clip;
    const char* message;
  };
  const Case cases[] = {
      {"Derived/UnknownField",
       "anim/clips/Derived/UnknownField.json: field \"mirror\": unknown field"},
      {"Derived/EarlyDelay",
       "anim/clips/Derived/EarlyDelay.json: field \"delay\": expected 0 or more seconds"},
      {"Derived/ShortOffset",
       "anim/clips/Derived/ShortOffset.json: field \"offset\": expected [dx, dy]"},
      {"Derived/MirrorNumber",
       "anim/clips/Derived/MirrorNumber.json: field \"mirrorX\": expected true or false"},
      {"Derived/NoSource",
       "anim/clips/Derived/NoSource.json: field \"from\": \"Test/NoSuchPath\": "},
      {"Derived/BrokenSource",
       "anim/clips/Derived/BrokenSource.json: field \"from\": \"Bad/Wrap\": "
       "anim/clips/Bad/Wrap.json: "
       "field \"wrap\""},
      {"Derived/SelfA", "nest deeper than 16"},
      {"Derived/FarOffset",
       "anim/clips/Derived/FarOffset.json: field \"offset\": moves a key beyond"},
      {"Derived/EndlessDelay",
       "anim/clips/Derived/EndlessDelay.json: field \"delay\": makes the clip longer"},
  };
  for (const Case& c : cases) {
    std::string error = ErrorOf(c.clip);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
