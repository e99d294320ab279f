#pragma once
// Cuts the outline of a polygon shape into convex pieces that the collision code can test.

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace kp {

// At most this many corners per piece.
inline constexpr int kMaxPieceCorners = 8;

// Splits a simple polygon given by its corners in order (either winding; a repeated closing
// corner is allowed) into convex pieces of at most kMaxPieceCorners corners, each listed
// counter-clockwise. Repeated and collinear corners are dropped. On an outline that has no area
// or crosses itself, returns no pieces and a reason in `error`.
std::vector<std::vector<Vec2>> SplitIntoConvexPieces(const std::vector<Vec2>& corners,
                                                     std::string* error);

}  // namespace kp
