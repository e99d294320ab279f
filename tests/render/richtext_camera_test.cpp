/*
 * Checks rich text parsing and the camera's coordinate conversions against fixed numbers. A tagged
 * string must come out as an ordered list of runs with their colours, and a malformed or stray tag
 * stays in the text. The camera stands at (2, 100), and points around it are converted between
 * world, viewport and screen.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RichText.h"

namespace kp {
namespace {

TEST(RichText, SplitsColourTags) {
  struct Case {
    std::string in;
    std::vector<TextRun> out;
  };
  Color w{1, 1, 1, 1};
  Color blue{0, 0, 1, 1};
  std::vector<Case> cases = {
      {"plain", {{"plain", w}}},
      {"Costs <color=#0000ff>400</color> stars", {{"Costs ", w}, {"400", blue}, {" stars", w}}},
      {"<color=#0000ff>all</color>", {{"all", blue}}},
      {"<color=#00f>bad</color>", {{"<color=#00f>bad</color>", w}}},
      {"open <color=#0000ff>never closed", {{"open ", w}, {"never closed", blue}}},
      {"stray </color> tag", {{"stray </color> tag", w}}},
  };
  for (auto& c : cases) EXPECT_EQ(ParseRichText(c.in, w), c.out) << c.in;
  EXPECT_EQ(StripRichText("a <color=#ff000080>b</color> c"), "a b c");
  auto runs = ParseRichText("<color=#ff000080>half</color>", w);
  ASSERT_EQ(runs.size(), 1u);
  // The optional last two hex digits are alpha: 80 is 128, so 128 / 255 is about 0.502.
  EXPECT_NEAR(runs[0].color.a, 128.0f / 255.0f, 1e-4);
}

TEST(Camera, ConvertsBetweenWorldViewportAndScreen) {
  Engine engine;
  Object* o = engine.CreateObject("Cam");
  auto* cam = o->Add<Camera>();
  // This is half the view's height: 16 units up and down, and 16 * 540 / 960 = 9 units left and
  // right.
  cam->orthographicSize = 16;
  o->transform.localPosition = {2, 100, -10};
  EXPECT_NEAR(cam->Aspect(), 540.0f / 960.0f, 1e-6);
  Vec3 v = cam->WorldToViewportPoint({2, 100, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-5);
  EXPECT_NEAR(v.y, 0.5f, 1e-5);
  Vec3 top = cam->ViewportToWorldPoint({1, 1, 0});
  EXPECT_NEAR(top.x, 2 + 9, 1e-4);
  EXPECT_NEAR(top.y, 116, 1e-4);
  Vec3 s = cam->WorldToScreenPoint({2 - 9, 100 - 16, 0});
  EXPECT_NEAR(s.x, 0, 1e-3);
  EXPECT_NEAR(s.y, 0, 1e-3);
  // 405 of 540 is a quarter of the 18-unit width right of centre, so 4.5; 720 of 960 is a quarter
  // of 32 above it, so 8.
  Vec3 back = cam->ScreenToWorldPoint({405, 720, 0});
  EXPECT_NEAR(back.x, 2 + 4.5f, 1e-4);
  EXPECT_NEAR(back.y, 108, 1e-4);
  Ray r = cam->ScreenPointToRay({270, 480, 0});
  EXPECT_NEAR(r.origin.x, 2, 1e-4);
  EXPECT_NEAR(r.direction.z, 1, 1e-6);
}

}  // namespace
}  // namespace kp
