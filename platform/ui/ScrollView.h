#pragma once
// A scrolling panel: its first child is the content, dragged with the pointer inside this
// rectangle and clipped to it.

#include "platform/ui/UIRect.h"

namespace kp {

class ScrollView : public Component {
  KP_COMPONENT(ScrollView)
  bool vertical = true;
  bool horizontal = false;
  float contentHeight = 0;  // pixels; 0: from the content's UIRect
  float contentWidth = 0;
  Vec2 scrollPosition;  // pixels the content is moved by

  void Update() override;

 private:
  bool dragging_ = false;
  Vec2 last_;
};

// Places the UIRect children of its object in rows of `columns` cells.
class GridLayout : public Component {
  KP_COMPONENT(GridLayout)
  Vec2 cellSize{100, 100};
  Vec2 spacing{10, 10};
  int columns = 3;
  Vec2 padding{0, 0};  // from the top left

  void LateUpdate() override;
  void Start() override { LateUpdate(); }
};

}  // namespace kp
