#pragma once
// Overlap tests for the pairs met most often, boxes and circles, written out instead of going
// through Box2D's general distance search. Shapes are in world coordinates; polygons are convex
// with their outward normals set and count as touching within the sum of their radii (the thin
// skin), as b2TestOverlap counts them.

#include <box2d/box2d.h>

namespace kp {

// A convex outline: corners counter-clockwise, the outward normal of the edge after each corner,
// and the skin around it.
struct ConvexOutline {
  const b2Vec2* v;
  const b2Vec2* n;
  int count;
  float radius;
};

bool PolygonsOverlap(const ConvexOutline& a, const ConvexOutline& b);
bool PolygonCircleOverlap(const ConvexOutline& a, b2Vec2 centre, float radius);

inline ConvexOutline OutlineOf(const b2PolygonShape& s) {
  return {s.m_vertices, s.m_normals, s.m_count, s.m_radius};
}
inline bool PolygonsOverlap(const b2PolygonShape& a, const b2PolygonShape& b) {
  return PolygonsOverlap(OutlineOf(a), OutlineOf(b));
}
inline bool PolygonCircleOverlap(const b2PolygonShape& a, const b2CircleShape& c) {
  return PolygonCircleOverlap(OutlineOf(a), c.m_p, c.m_radius);
}

}  // namespace kp
