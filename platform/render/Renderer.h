#pragma once
// Base of everything that draws. Switching the component off hides it. A larger z is farther
// away: renderers draw from the largest z to the smallest, then by sorting order, then in tree
// order. A renderer joins the render registry while it is enabled and active (a subclass that
// overrides OnEnable or OnDisable calls these first).

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/Material.h"
#include "platform/render/RenderRegistry.h"

namespace kp {

// Who draws a renderer: a camera (the world kinds), its canvas (Interface) or nobody.
enum class DrawKind : uint8_t { None, Sprite, Line, Particles, WorldText, Interface };

class Renderer : public Component, public TreeOrdered {
 public:
  ~Renderer() override;
  Material material;
  int sortingOrder = 0;  // draws after lower orders at the same z

  // World-space bounds in x and y, for visibility; false when there is nothing to show.
  virtual bool WorldBounds(Rect& out) const = 0;
  bool isVisible = false;  // inside the main camera's view, as last reported

  virtual DrawKind Kind() const = 0;
  DrawKind drawKind = DrawKind::None;  // as registered
  bool leaving = false;                // switched off while visible, not yet told

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kp
