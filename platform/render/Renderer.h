#pragma once
// Base of everything that draws. Switching the component off hides it. A larger z is farther
// away: renderers draw from the largest z to the smallest, then by sorting order, then in tree
// order.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/Material.h"

namespace kp {

class Renderer : public Component {
 public:
  Material material;
  int sortingOrder = 0;  // draws after lower orders at the same z

  // World-space bounds in x and y, for visibility; false when there is nothing to show.
  virtual bool WorldBounds(Rect& out) const = 0;
  bool isVisible = false;  // inside the main camera's view, as last reported
};

}  // namespace kp
