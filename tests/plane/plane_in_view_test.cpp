// The plane keeps its place in the view while the finger is up, whatever the pace: in the first
// half second of play (no slow time yet) and in slow time alike.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/plane/WoodsRun.h"

namespace {

using woods::kPlane;
using woods::kRig;

// The view is 18 by 32 units around the camera.
constexpr float kHalfWidth = 9, kHalfHeight = 16;

TEST(PlaneInView, TheFingerUpLeavesThePlaneWhereItIsInTheView) {
  struct Case {
    const char* what;
    std::string script;  // after the take-off tap at frames 5 and 6
    long from, to;       // dumps compared
    float timeScale;     // at both
  };
  const Case cases[] = {
      {"lifted at take-off", "", 10, 125, 1.0f},
      {"lifted in flight: slow time", "40 down 200 650\n60 move 200 650\n70 up 200 650\n", 72, 250,
       0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string script = "5 down " + std::to_string(woods::kStartCircleX) + " " +
                         std::to_string(woods::kStartCircleY) + "\n6 up " +
                         std::to_string(woods::kStartCircleX) + " " +
                         std::to_string(woods::kStartCircleY) + "\n" + c.script;
    auto run = woods::Run(script, {c.from, c.to}, c.to);
    ASSERT_EQ(run.size(), 2u);
    const woods::Dump &a = run[c.from], &b = run[c.to];
    EXPECT_FLOAT_EQ(a.TimeScale(), c.timeScale);
    EXPECT_FLOAT_EQ(b.TimeScale(), c.timeScale);
    EXPECT_GT(b.Y(kRig) - a.Y(kRig), 0.5f) << "the rig climbs meanwhile";
    EXPECT_NEAR(b.Y(kPlane) - b.Y(kRig), a.Y(kPlane) - a.Y(kRig), 1e-3f);
    EXPECT_NEAR(b.X(kPlane), a.X(kPlane), 1e-3f);
    EXPECT_LT(std::abs(b.Y(kPlane) - b.Y(kRig)), kHalfHeight - 1);
    EXPECT_LT(std::abs(b.X(kPlane) - b.X("CameraRig/CameraHolder")), kHalfWidth - 1);
  }
}

}  // namespace
