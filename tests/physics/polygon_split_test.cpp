// Cutting outlines into convex pieces.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PolygonSplit.h"

using kp::Vec2;

namespace {

// Shoelace sum, halved: for the unit square the cross products are 0, 1, 1 and 0, giving an area
// of 1. The last corner wraps to the first, and a clockwise outline comes out negative.
float Area(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - u.y * v.x;
  }
  return a / 2;
}

// Looks at the turn at each corner, so corners on one line pass too; the separate area check is
// what rules out flat pieces.
bool ConvexCounterClockwise(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-6f) return false;
  }
  return true;
}

// Corners run counterclockwise from (r, 0) and the first is not repeated, so Area gives a positive
// number.
std::vector<Vec2> Circle(int n, float r) {
  std::vector<Vec2> p;
  for (int i = 0; i < n; ++i) {
    float t = 2 * kp::kPi * static_cast<float>(i) / static_cast<float>(n);
    p.push_back({r * std::cos(t), r * std::sin(t)});
  }
  return p;
}

}  // namespace

TEST(PolygonSplit, PiecesAreConvexSmallAndCoverTheOutline) {
  struct Case {
    const char* name;
    std::vector<Vec2> corners;
    float area;
    size_t pieces;  // 0: any number
  };
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Odd corners sit at 0.4 and even ones at 1, which makes the five inner corners concave.
    float r = i % 2 ? 0.4f : 1.0f, t = 2 * kp::kPi * static_cast<float>(i) / 10;
    star.push_back({r * std::cos(t), r * std::sin(t)});
  }
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
      {"closing corner repeated", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1},
      {"corner on a side", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
      {"twelve-sided", Circle(12, 1), Area(Circle(12, 1)), 2},
      {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, 0},
      {"star", star, Area(star), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto pieces = kp::SplitIntoConvexPieces(c.corners, &error);
    EXPECT_EQ(error, "");
    ASSERT_FALSE(pieces.empty());
    // The L and the star can be cut in several ways, so their count is left open.
    if (c.pieces) {
      EXPECT_EQ(pieces.size(), c.pieces);
    }
    float total = 0;
    for (auto& p : pieces) {
      EXPECT_GE(p.size(), 3u);
      EXPECT_LE(p.size(), static_cast<size_t>(kp::kMaxPieceCorners));
      EXPECT_TRUE(ConvexCounterClockwise(p));
      EXPECT_GT(Area(p), 0);
      // Each area counts as positive here, so a lost piece lowers the sum and an overlap raises
      // it.
      total += Area(p);
    }
    EXPECT_NEAR(total, c.area, 1e-4f);
  }
}

TEST(PolygonSplit, UnusableOutlinesSayWhy) {
  struct Case {
    std::vector<Vec2> corners;
    const char* error;
  };
  // The fourth outline has four corners but only two distinct points. The last is a bow tie whose
  // first and third sides cross at (0.5, 0.5).
  const Case cases[] = {
      {{}, "needs at least 3 corners that are not on one line"},
      {{{0, 0}, {1, 1}}, "needs at least 3 corners that are not on one line"},
      {{{0, 0}, {1, 1}, {2, 2}}, "needs at least 3 corners that are not on one line"},
      {{{0, 0}, {1, 0}, {1, 0}, {0, 0}}, "needs at least 3 corners that are not on one line"},
      {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "the outline crosses itself"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(kp::SplitIntoConvexPieces(c.corners, &error).empty());
    EXPECT_EQ(error, c.error);
  }
}
