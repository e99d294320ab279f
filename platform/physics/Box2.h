#pragma once
// An axis-aligned box in world units, the currency of the broad phases.

namespace kp {

struct Box2 {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool Overlaps(const Box2& o) const {
    return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
  }
};

}  // namespace kp
