#pragma once
// Scrolling panels, their scroll bars and grid layouts.

#include "platform/ui/UIRect.h"

namespace kp {

class Scrollbar;

// A scrolling panel: its first child is the content, dragged with the pointer inside this
// rectangle (but not on its scroll bars) and clipped to it. The scroll view places the content:
// at rest it sits where it was authored (its top left at the view's top left, as a rule), and it
// moves up by scrollPosition.y and left by scrollPosition.x pixels, never beyond its own size.
//
// Normalised positions, always within 0..1 (a value set outside is clamped):
//   vertical   1: the top of the content shows, 0: its bottom;
//   horizontal 0: its left edge shows, 1: its right edge.
// Along an axis where the content fits into the view there is nothing to scroll and the position
// reads 0. `vertical` and `horizontal` switch dragging on and off; code may set either position.
// A scroll bar named here follows the position (its value is the normalised position, its size
// the visible part of the content), and moving the bar (dragged, or its value set by code)
// scrolls the view after the frame's updates.
class ScrollView : public Component {
  KP_COMPONENT(ScrollView)
  bool vertical = true;
  bool horizontal = false;
  float contentHeight = 0;  // pixels; 0: from the content's UIRect
  float contentWidth = 0;
  Vec2 scrollPosition;  // pixels the content is moved by (x: to the left, y: up)
  Ptr<Scrollbar> verticalScrollbar;
  Ptr<Scrollbar> horizontalScrollbar;

  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  // Pixels the content can move along x and y; 0 where it fits.
  Vec2 ScrollRange() const;
  // The part of the content the view shows along x and y, 0..1 (1 where it fits).
  Vec2 VisibleFraction() const;

  void Update() override;
  void LateUpdate() override;

 private:
  UIRect* Content() const;
  Vec2 ContentSize() const;
  Vec2 ViewSize() const;
  bool OnABar(Vec2 canvasPoint) const;
  void PullBar(Scrollbar* bar, float& seen, bool isVertical);
  void Apply();  // clamps the position, moves the content, sets the bars
  bool dragging_ = false;
  Vec2 last_;
  Ptr<Object> restOf_;  // the content whose resting place is `rest_`
  Vec2 rest_;
  // The bars as last set here, and the values given to them.
  Scrollbar* seenVerticalBar_ = nullptr;
  Scrollbar* seenHorizontalBar_ = nullptr;
  float seenVertical_ = 0, seenHorizontal_ = 0;
};

// A scroll bar: a track (its own UIRect) and a handle (a UIRect below it) that covers `size` of
// the track, placed by `value` along it: 0 at the start of `direction`, 1 at its end. Dragging
// the handle moves it; a press on the track outside the handle brings the handle's middle there
// and drags on from there. A bar whose handle fills the track (size 1) cannot be moved.
class Scrollbar : public Component {
  KP_COMPONENT(Scrollbar)
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  Ptr<UIRect> handleRect;  // null: the first child with a UIRect
  Direction direction = Direction::BottomToTop;
  float value = 0;    // 0..1
  float size = 0.2f;  // the handle's share of the track, 0..1
  bool interactable = true;

  UIRect* Handle() const;
  bool IsVertical() const {
    return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  }
  // Places the handle for the current value and size (done after every frame's updates).
  void Layout();
  void Update() override;
  void LateUpdate() override { Layout(); }

 private:
  // Value for a pointer at `along` (canvas pixels on the bar's axis), the handle's start held
  // `grab` pixels behind it.
  float ValueAt(float along, float grab) const;
  bool dragging_ = false;
  float grab_ = 0;
};

// Places the UIRect children of its object in rows of `columns` cells, each by its middle.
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
