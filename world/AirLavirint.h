#pragma once
// The air labyrinth: each child is a wall holder whose children are the wall's corner points, in
// order. At creation every point but the last draws the line to the next one (its own
// LineRenderer) and the holder's EdgeCollider2D gets the same points, so the walls are drawn
// and made solid from one list. A holder with fewer than two points has no wall: its collider
// is switched off.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace kp {
class EdgeCollider2D;
}

class AirLavirint : public kp::Component {
  KP_COMPONENT(AirLavirint)
  std::vector<kp::Vec2> points;          // of the current holder, in its local axes
  kp::Ptr<kp::EdgeCollider2D> collider;  // the current holder's
  kp::Ptr<kp::Object> objectHolder;      // the current holder
  void Awake() override;
};
