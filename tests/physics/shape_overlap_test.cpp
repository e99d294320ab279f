// The direct box and circle tests against Box2D's general overlap test, on many random pairs.
#include <box2d/b2_distance.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/physics/ShapeOverlap.h"

namespace {

const b2Transform kIdentity(b2Vec2(0, 0), b2Rot(0));

struct Dice {
  std::mt19937 rng;
  explicit Dice(unsigned seed) : rng(seed) {}
  float In(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  // A box in world coordinates with the skin the physics world gives outlines.
  b2PolygonShape Box() {
    b2PolygonShape s;
    s.SetAsBox(In(0.02f, 2), In(0.02f, 2), b2Vec2(In(-2, 2), In(-2, 2)), In(-4, 4));
    s.m_radius = b2_polygonRadius;
    return s;
  }
  b2CircleShape Circle() {
    b2CircleShape s;
    s.m_p.Set(In(-2, 2), In(-2, 2));
    s.m_radius = In(0.01f, 1.5f);
    return s;
  }
};

// Box2D's answer, or -1 when the shapes are so nearly touching that rounding may decide.
int Truth(const b2Shape& a, const b2Shape& b) {
  b2DistanceInput in;
  in.proxyA.Set(&a, 0);
  in.proxyB.Set(&b, 0);
  in.transformA = kIdentity;
  in.transformB = kIdentity;
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  float gap = out.distance - (a.m_radius + b.m_radius);
  if (out.distance > 0 && std::fabs(gap) < 1e-4f) return -1;
  return b2TestOverlap(&a, 0, &b, 0, kIdentity, kIdentity) ? 1 : 0;
}

struct Tally {
  int compared = 0, touching = 0;
};

template <class MakeA, class MakeB, class Direct>
Tally CrossCheck(unsigned seed, MakeA makeA, MakeB makeB, Direct direct) {
  Dice dice(seed);
  Tally t;
  for (int i = 0; i < 20000; ++i) {
    auto a = makeA(dice);
    auto b = makeB(dice);
    int truth = Truth(a, b);
    if (truth < 0) continue;
    ++t.compared;
    t.touching += truth;
    bool got = direct(a, b);
    if (got != (truth == 1)) {
      ADD_FAILURE() << "pair " << i << " of seed " << seed << ": direct " << got << ", Box2D "
                    << truth;
      break;
    }
  }
  return t;
}

}  // namespace

TEST(ShapeOverlap, AgreesWithBox2DOnRandomPairs) {
  auto box = [](Dice& d) { return d.Box(); };
  auto circle = [](Dice& d) { return d.Circle(); };
  for (unsigned seed : {1u, 2u, 3u}) {
    Tally boxes =
        CrossCheck(seed, box, box, [](auto& a, auto& b) { return kp::PolygonsOverlap(a, b); });
    Tally mixed = CrossCheck(seed + 10, box, circle,
                             [](auto& a, auto& b) { return kp::PolygonCircleOverlap(a, b); });
    // Both answers are common, so both ways of being wrong would show.
    for (const Tally& t : {boxes, mixed}) {
      EXPECT_GT(t.compared, 19000);
      EXPECT_GT(t.touching, t.compared / 5);
      EXPECT_LT(t.touching, t.compared * 4 / 5);
    }
  }
}

// Near misses, where a test that forgets the skin, a corner or a rotated axis goes wrong.
TEST(ShapeOverlap, CornersSkinsAndTurnedBoxes) {
  struct Case {
    const char* name;
    b2Vec2 at;      // centre of the second shape
    float degrees;  // turn of the second box
    bool circle;    // the second shape is a circle of radius 0.5
    bool touching;
  };
  const float s = b2_polygonRadius;
  const Case cases[] = {
      {"boxes side by side, skins overlapping", {1 + 1.5f * s, 0}, 0, false, true},
      {"boxes side by side, skins apart", {1 + 2.5f * s, 0}, 0, false, false},
      {"corner to corner within the skins", {1 + s, 1 + s}, 0, false, true},
      {"corner to corner beyond the skins", {1 + 1.5f * s, 1 + 1.5f * s}, 0, false, false},
      {"turned box reaching in with a corner", {1.2f, 0}, 45, false, true},
      {"turned box short of the side", {1.25f, 0}, 45, false, false},
      {"turned box whose box overlaps only", {1.3f, 1.3f}, 45, false, false},
      {"circle off the corner", {0.9f, 0.9f}, 0, true, false},
      {"circle on the corner", {0.85f, 0.85f}, 0, true, true},
      {"circle inside", {0.1f, 0.2f}, 0, true, true},
      {"circle at the side within the skin", {1 + 0.5f * s, 0}, 0, true, true},
  };
  b2PolygonShape a;
  a.SetAsBox(0.5f, 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.circle) {
      b2CircleShape b;
      b.m_p = c.at;
      b.m_radius = 0.5f;
      EXPECT_EQ(kp::PolygonCircleOverlap(a, b), c.touching);
      EXPECT_EQ(b2TestOverlap(&a, 0, &b, 0, kIdentity, kIdentity), c.touching);
    } else {
      b2PolygonShape b;
      b.SetAsBox(0.5f, 0.5f, c.at, c.degrees * b2_pi / 180);
      EXPECT_EQ(kp::PolygonsOverlap(a, b), c.touching);
      EXPECT_EQ(kp::PolygonsOverlap(b, a), c.touching);
      EXPECT_EQ(b2TestOverlap(&a, 0, &b, 0, kIdentity, kIdentity), c.touching);
    }
  }
}
