/*
 * Turns one outline into convex, counter-clockwise pieces small enough for the collision code. The
 * corners are cleaned first, then checked for crossings and area, and reversed if they run
 * clockwise; the convexity test and the ear clipping read their signs from that winding, so they
 * must come last. A convex outline stays whole or is fanned, while a concave one is cut into
 * triangles that are not merged again. The helpers share no state.
 */
#include "platform/physics/PolygonSplit.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for counter-clockwise corners: the unit square from (0,0) adds 0, 1, 1, 0
// and gives 1.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Drops repeated corners and corners on a straight line between their neighbours.
std::vector<Vec2> Simplify(const std::vector<Vec2>& in, float eps) {
  std::vector<Vec2> p;
  for (Vec2 v : in)
    if (p.empty() || (v - p.back()).Length() > eps) p.push_back(v);
  while (p.size() > 1 && (p.front() - p.back()).Length() <= eps) p.pop_back();
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      float len = (c - a).Length();
      // The cross product divided by the length of ac is b's distance from that line, so b goes
      // when it lies within eps of it. Erasing moves the next corner into slot i, which this pass
      // then skips; the outer loop repeats until a pass removes nothing.
      if (std::fabs(Cross(b - a, c - a)) <= eps * std::max(len, eps)) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
      }
    }
  }
  return p;
}

// Tests only the turn at each corner, which a star winding twice would pass, so SelfCrossing has
// to run first.
bool IsConvex(const std::vector<Vec2>& p) {  // counter-clockwise input
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (Cross(b - a, c - b) < 0) return false;
  }
  return true;
}

// True when segments ab and cd cross at a point inside both (shared ends do not count).
bool ProperlyCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfCrossing(const std::vector<Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (ProperlyCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // The border counts as inside, so an ear that touches another corner is not clipped.
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
bool Triangulate(std::vector<Vec2> p, std::vector<std::vector<Vec2>>& out) {
  while (p.size() > 3) {
    bool clipped = false;
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Cross(b - a, c - b) <= 0) continue;  // reflex corner
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
        if (InsideTriangle(p[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    // No ear was found. Triangles already cut stay in out, and the caller clears them.
    if (!clipped) return false;
  }
  out.push_back(p);
  return true;
}

// A convex outline with too many corners becomes a fan of pieces sharing its first corner.
void SplitConvex(const std::vector<Vec2>& p, std::vector<std::vector<Vec2>>& out) {
  if (p.size() <= static_cast<size_t>(kMaxPieceCorners)) {
    out.push_back(p);
    return;
  }
  size_t start = 1;
  while (start + 1 < p.size()) {
    std::vector<Vec2> piece{p[0]};
    // Corner 0 plus up to seven more. The next piece starts at this one's last corner, so
    // neighbours share an edge: ten corners give 0 to 7, then 0, 7, 8, 9.
    size_t end = std::min(p.size() - 1, start + kMaxPieceCorners - 2);
    for (size_t i = start; i <= end; ++i) piece.push_back(p[i]);
    out.push_back(std::move(piece));
    start = end;
  }
}

}  // namespace

std::vector<std::vector<Vec2>> SplitIntoConvexPieces(const std::vector<Vec2>& corners,
                                                     std::string* error) {
  std::vector<std::vector<Vec2>> out;
  auto fail = [&](const char* why) {
    if (error) *error = why;
    out.clear();
    return out;
  };
  float extent = 0;
  for (Vec2 v : corners) extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
  // Follows the largest coordinate because float spacing grows away from the origin: 100 gives
  // 1e-4, and up to 10 the floor of 1e-5 holds.
  float eps = std::max(1e-5f, extent * 1e-6f);
  std::vector<Vec2> p = Simplify(corners, eps);
  if (p.size() < 3) return fail("needs at least 3 corners that are not on one line");
  if (SelfCrossing(p)) return fail("the outline crosses itself");
  float area = SignedArea(p);
  if (std::fabs(area) <= eps * eps) return fail("the outline has no area");
  if (area < 0) std::reverse(p.begin(), p.end());
  if (IsConvex(p)) {
    SplitConvex(p, out);
    return out;
  }
  if (!Triangulate(p, out)) return fail("the outline cannot be cut into triangles");
  return out;
}

}  // namespace kp
