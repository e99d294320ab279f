#pragma once
// Interface layout. A Canvas is a screen-space root the size of the design screen
// (kDesignWidth x kDesignHeight pixels); below it every object with a UIRect is placed inside its
// parent's rectangle:
//   anchorMin/anchorMax: corners within the parent (0..1); equal values pin a point,
//   different values stretch;
//   pivot: the point of this rectangle that sits at the anchor (0..1);
//   anchoredPosition: pixels from the anchor to the pivot;
//   sizeDelta: the size in pixels (when stretched: added to the stretched size).
// The object's local scale scales the rectangle about its pivot; rotation is not applied.

#include "platform/engine/Component.h"
#include "platform/engine/Design.h"
#include "platform/engine/Registry.h"
#include "platform/render/RenderRegistry.h"

namespace kp {

class UIRect : public Component {
  KP_COMPONENT(UIRect)
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // This rectangle in canvas pixels (origin bottom left), scale included.
  Rect CanvasRect() const;
};

class Canvas : public Component, public TreeOrdered {
  KP_COMPONENT(Canvas)
  ~Canvas() override;
  Vec2 referenceSize{kDesignWidth, kDesignHeight};
  int sortingOrder = 0;  // canvases draw in increasing order, over the world
  int drawRank = 0;      // place among the canvases drawn this frame, kept by the renderer

  void OnEnable() override;
  void OnDisable() override;
};

// Fades a whole panel: its alpha multiplies every graphic below it; a group that is not
// interactable blocks its buttons.
class CanvasGroup : public Component {
  KP_COMPONENT(CanvasGroup)
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// False when a CanvasGroup on the object or above it is not interactable or blocks no pointer.
bool GroupsLetInputThrough(const Object& o);

// A screen point (window pixels, origin bottom left) in canvas pixels: the design screen's.
Vec2 ScreenToCanvas(Vec2 screenPoint);

}  // namespace kp
