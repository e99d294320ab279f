// Clip files: curve values at chosen times, and the one-line errors of broken files.
#include <limits>

#include "platform/anim/AnimationClip.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/anim/AnimFixture.h"

namespace kp::animtest {
namespace {

using ClipCurves = AnimTest;

TEST_F(ClipCurves, LinearStepAndSmoothCurvesAtChosenTimes) {
  Object* root = Make("Root");
  auto* body = Make("Body", root)->Add<SpriteRenderer>();
  Animation* anim = Player(root, {"Test/Curves"});
  AnimationState* s = anim->State("Curves");
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->Length(), 1);

  struct Case {
    double t;
    float x, y, scaleX, scaleY, rotZ, red, alpha;
  };
  // x: linear 0..10; y: steps 0, 5 (from 0.5), 7 (at 1); scale.x: smooth with flat ends;
  // scale.y: smooth with a start slope of 4; alpha: linear to 0.5, then held by a step key.
  const Case cases[] = {
      {0.0, 0, 0, 1, 0, 0, 1, 1},
      {0.25, 2.5f, 0, 1.3125f, 0.71875f, 22.5f, 0.75f, 0.75f},
      {0.5, 5, 5, 2, 1, 45, 0.5f, 0.5f},
      {0.75, 7.5f, 5, 2.6875f, 1.03125f, 67.5f, 0.25f, 0.5f},  // the slope overshoots
      {1.0, 10, 7, 3, 1, 90, 0, 0},
      {1.5, 10, 7, 3, 1, 90, 0, 0},  // past the end: the last keys hold
  };
  for (const Case& c : cases) {
    s->SetTime(c.t);
    s->enabled = true;
    anim->Sample();
    SCOPED_TRACE("t = " + std::to_string(c.t));
    Transform& tr = root->transform;
    EXPECT_NEAR(tr.localPosition.x, c.x, 1e-4);
    EXPECT_NEAR(tr.localPosition.y, c.y, 1e-4);
    EXPECT_NEAR(tr.localScale.x, c.scaleX, 1e-4);
    EXPECT_NEAR(tr.localScale.y, c.scaleY, 1e-4);
    EXPECT_NEAR(tr.LocalEulerAngles().z, c.rotZ, 1e-3);
    EXPECT_NEAR(body->color.r, c.red, 1e-4);
    EXPECT_NEAR(body->color.a, c.alpha, 1e-4);
    EXPECT_FLOAT_EQ(body->color.g, 1);  // channels without a curve are left alone
  }
}

TEST_F(ClipCurves, BrokenClipFilesGiveOneLineNamingFileCurveOrEventAndField) {
  struct Case {
    const char* clip;
    const char* message;
  };
  const Case cases[] = {
      {"Bad/Wrap",
       "anim/clips/Bad/Wrap.json: field \"wrap\": expected \"once\", \"loop\", "
       "\"pingPong\" or \"clampForever\", got \"bounce\""},
      {"Bad/KeyOrder",
       "anim/clips/Bad/KeyOrder.json: curve 0 \"position.x\": field \"keys\": "
       "item 2: time comes before the previous key's"},
      {"Bad/Property",
       "anim/clips/Bad/Property.json: curve 0: field \"property\": expected an "
       "animatable property"},
      {"Bad/EventArgs",
       "anim/clips/Bad/EventArgs.json: event 0 \"Fire\": an event takes at most "
       "one of"},
      {"Bad/Length", "anim/clips/Bad/Length.json: field \"length\": a key or event lies past"},
      {"Bad/KeyValue",
       "anim/clips/Bad/KeyValue.json: curve 0 \"scale.x\": field \"keys\": item 1: "
       "expected numbers, got \"big\""},
      {"Bad/Unknown", "anim/clips/Bad/Unknown.json: field \"lenght\": unknown field"},
      {"Bad/FloatRange",
       "anim/clips/Bad/FloatRange.json: curve 0 \"position.x\": field \"keys\": item 1: "
       "expected a number from -3.4e38 to 3.4e38, got 1e+39"},
      {"Bad/NumberRange",
       "anim/clips/Bad/NumberRange.json: line 2, column 20: the number 1e400 is beyond the range"},
      {"Bad/EventFloat",
       "anim/clips/Bad/EventFloat.json: event 0 \"Fire\": field \"float\": expected a number "
       "from -3.4e38 to 3.4e38"},
      {"Bad/Syntax", "anim/clips/Bad/Syntax.json: "},
      {"Bad/Absent", "anim/clips/Bad/Absent.json: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    logs.clear();
    // Two players share the broken clip: the file is reported once, and nothing plays.
    Animation* a = Player(Make("A"), {c.clip});
    Animation* b = Player(Make("B"), {c.clip});
    EXPECT_FALSE(a->Play());
    EXPECT_FALSE(b->Play());
    Frames(1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(c.message), std::string::npos) << logs[0];
    EXPECT_EQ(logs[0].find('\n'), std::string::npos);
  }
}

TEST(ClipEvents, CrossingsPerWrapModeMeetEachEventOncePerPass) {
  AnimationClip clip;
  clip.length = 1;
  clip.events = {{0, "a", {}}, {0.5f, "b", {}}, {1, "c", {}}};
  auto names = [&](WrapMode m, double from, double to, bool start) {
    std::vector<EventCrossing> out;
    clip.EventsCrossed(m, from, to, start, out);
    std::string s;
    for (auto& c : out) s += clip.events[static_cast<size_t>(c.event)].call;
    return s;
  };
  struct Case {
    WrapMode mode;
    double from, to;
    bool start;
    const char* expected;
  };
  const Case cases[] = {
      {WrapMode::Once, 0, 0.5, true, "ab"},
      {WrapMode::Once, 0, 0.5, false, "b"},
      {WrapMode::Once, 0.5, 1, false, "c"},  // the end left from is not met again
      {WrapMode::Once, 1, 0, true, "cba"},   // backwards, starting on the end
      {WrapMode::Once, 0.5, 0, false, "a"},
      {WrapMode::Loop, 0, 3.25, true, "abcabcabca"},  // a step over three loops
      {WrapMode::Loop, 0.75, 1.25, false, "ca"},      // the seam: end, then the next start
      {WrapMode::Loop, 1.25, 0.75, false, "ac"},      // and the other way round
      {WrapMode::Loop, 1, 0.5, true, "cb"},           // starting on the seam backwards
      {WrapMode::PingPong, 0, 2, true, "abcba"},      // out and back: the turn is met once
      {WrapMode::PingPong, 1.75, 2.75, false, "ab"},
      {WrapMode::ClampForever, 0.9, 5, false, "c"},
      {WrapMode::ClampForever, 1.5, 5, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(names(c.mode, c.from, c.to, c.start), c.expected)
        << "mode " << static_cast<int>(c.mode) << " from " << c.from << " to " << c.to;
}

// Times no frame should bring (not a number, infinite) stay on the keys: the first value for a
// time that is not a number, the ends for the infinities; wrapped, they land inside the clip.
TEST(ClipCurveTimes, NotANumberAndInfinitiesStayOnTheKeys) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (Interp interp : {Interp::Linear, Interp::Step, Interp::Smooth}) {
    AnimCurve curve;
    curve.keys = {{0, 1, 0, 0, interp}, {0.5f, 3, 0, 0, interp}, {1, 7, 0, 0, interp}};
    SCOPED_TRACE("interpolation " + std::to_string(static_cast<int>(interp)));
    EXPECT_EQ(curve.Evaluate(nan), 1);
    EXPECT_EQ(curve.Evaluate(-inf), 1);
    EXPECT_EQ(curve.Evaluate(inf), 7);
  }
  AnimationClip clip;
  clip.length = 2;
  const std::pair<WrapMode, float> ends[] = {{WrapMode::Once, 2},
                                             {WrapMode::ClampForever, 2},
                                             {WrapMode::Loop, 0},
                                             {WrapMode::PingPong, 0}};
  for (auto [mode, atInfinity] : ends) {
    SCOPED_TRACE("wrap mode " + std::to_string(static_cast<int>(mode)));
    EXPECT_EQ(clip.WrapTime(std::numeric_limits<double>::quiet_NaN(), mode), 0);
    EXPECT_EQ(clip.WrapTime(std::numeric_limits<double>::infinity(), mode), atInfinity);
  }
}

TEST(ClipEvents, ALoopTooShortForItsTimesEndsItsStep) {
  // 1e-38 s a loop: at half a second the loop count is so large that adding one changes nothing.
  AnimationClip clip;
  clip.length = 1e-38f;
  clip.events = {{0, "a", {}}, {1e-38f, "b", {}}};
  for (WrapMode mode : {WrapMode::Loop, WrapMode::PingPong}) {
    std::vector<EventCrossing> out;
    clip.EventsCrossed(mode, 0.5, 1.0, false, out);
    EXPECT_LE(out.size(), 2048u);
  }
}

}  // namespace
}  // namespace kp::animtest
