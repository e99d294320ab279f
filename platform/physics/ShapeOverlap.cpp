#include "platform/physics/ShapeOverlap.h"

#include <algorithm>
#include <cfloat>

namespace kp {

namespace {

// b2TestOverlap calls shapes touching when their distance is below this.
constexpr float kTolerance = 10.0f * b2_epsilon;

float SegmentDistance2(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
  b2Vec2 ab = b - a, ap = p - a;
  float len2 = b2Dot(ab, ab);
  float t = len2 > 0 ? std::clamp(b2Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
  b2Vec2 d = ap - t * ab;
  return b2Dot(d, d);
}

// The largest gap between q and p along p's edge normals (negative: q reaches inside every edge).
float Separation(const ConvexOutline& p, const ConvexOutline& q, float stopAbove) {
  float best = -FLT_MAX;
  for (int i = 0; i < p.count; ++i) {
    const b2Vec2 n = p.n[i], v = p.v[i];
    float least = FLT_MAX;
    for (int j = 0; j < q.count; ++j) least = std::min(least, b2Dot(n, q.v[j] - v));
    best = std::max(best, least);
    if (best > stopAbove) break;
  }
  return best;
}

// Squared distance from the corners of q to the outline of p.
float CornerDistance2(const ConvexOutline& p, const ConvexOutline& q) {
  float best = FLT_MAX;
  for (int j = 0; j < q.count; ++j)
    for (int i = 0; i < p.count; ++i)
      best = std::min(best, SegmentDistance2(q.v[j], p.v[i], p.v[(i + 1) % p.count]));
  return best;
}

}  // namespace

bool PolygonsOverlap(const ConvexOutline& a, const ConvexOutline& b) {
  const float r = a.radius + b.radius + kTolerance;
  // Separating axes: a gap wider than the skins along any edge normal keeps them apart.
  float sa = Separation(a, b, r);
  if (sa > r) return false;
  float sb = Separation(b, a, r);
  if (sb > r) return false;
  if (std::max(sa, sb) <= 0) return true;  // no axis separates the outlines: they cross
  // Apart, but within the skins along every normal: the nearest points are a corner and an edge.
  float d2 = std::min(CornerDistance2(a, b), CornerDistance2(b, a));
  return d2 < r * r;
}

bool PolygonCircleOverlap(const ConvexOutline& a, b2Vec2 centre, float radius) {
  const float r = a.radius + radius + kTolerance;
  const b2Vec2 p = centre;
  float sep = -FLT_MAX;
  for (int i = 0; i < a.count; ++i) {
    sep = std::max(sep, b2Dot(a.n[i], p - a.v[i]));
    if (sep > r) return false;
  }
  if (sep <= 0) return true;  // the centre is inside
  float d2 = FLT_MAX;
  for (int i = 0; i < a.count; ++i)
    d2 = std::min(d2, SegmentDistance2(p, a.v[i], a.v[(i + 1) % a.count]));
  return d2 < r * r;
}

}  // namespace kp
