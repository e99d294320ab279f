#pragma once
// Overlap tests for the pairs met most often, boxes and circles, written out instead of going
// through Box2D's general distance search. Shapes are in world coordinates; polygons are convex
// with their outward normals set and count as touching within the sum of their radii (the thin
// skin), as b2TestOverlap counts them.

#include <box2d/box2d.h>

namespace kp {

bool PolygonsOverlap(const b2PolygonShape& a, const b2PolygonShape& b);
bool PolygonCircleOverlap(const b2PolygonShape& a, const b2CircleShape& c);

}  // namespace kp
