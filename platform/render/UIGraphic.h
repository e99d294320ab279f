#pragma once
// Base of drawn interface elements (images, texts), laid out by the UIRect of their object.

#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/UIRect.h"

namespace kp {

class Button;
class ScrollView;

// What the drawing needs from around an interface graphic, found again after the tree changed.
struct InterfaceLinks {
  uint64_t numbering = 0;      // the registry's numbering these were found under
  Canvas* canvas = nullptr;    // the nearest above (or on) the graphic's object
  ScrollView* clip = nullptr;  // the nearest scroll view on the way up to the canvas
  Button* button = nullptr;    // on the graphic's own object
  UIRect* rect = nullptr;
  UIRect* clipRect = nullptr;        // the scroll view's
  bool text = false;                 // a Text, else an Image
  std::vector<CanvasGroup*> groups;  // on the way up, for the alpha
};

class UIGraphic : public Renderer {
 public:
  Color color;
  bool raycastTarget = true;
  bool WorldBounds(Rect& out) const override;  // interface graphics are never culled
  // Alpha of the CanvasGroups above, times the colour's alpha.
  float EffectiveAlpha() const;
  InterfaceLinks links;
};

}  // namespace kp
