#pragma once
// Base of drawn interface elements (images, texts), laid out by the UIRect of their object.

#include "platform/render/Renderer.h"
#include "platform/ui/UIRect.h"

namespace kp {

class UIGraphic : public Renderer {
 public:
  Color color;
  bool raycastTarget = true;
  bool WorldBounds(Rect& out) const override;  // interface graphics are never culled
  // Alpha of the CanvasGroups above, times the colour's alpha.
  float EffectiveAlpha() const;
};

}  // namespace kp
