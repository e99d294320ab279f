#pragma once
// A button on a canvas: pressed and released inside its rectangle, it calls the named operation
// `onClick` on the components of `target` (its own object when none), with `argument` when set.
// A button that is not interactable, or under a CanvasGroup that is not, ignores the pointer; the
// renderer draws its object's image at half alpha then. A button inside a scroll view lets go of
// a press that moves further than kDragCancel pixels: that press drags the list instead. Only a
// press of the mouse or a touch starts a click: keys and pads click through ShortcutKey.

#include <string>

#include "platform/ui/UIRect.h"

namespace kp {

class Button : public Component {
  KP_COMPONENT(Button)
  Ptr<Object> target;
  std::string onClick;
  std::string argument;
  bool interactable = true;
  float pressedScale = 0.94f;
  static constexpr float kDragCancel = 16;  // canvas pixels

  bool Interactable() const;
  void Update() override;
  // Presses it from code (tests, keyboard shortcuts).
  void Click();

 private:
  bool pressed_ = false;
  Vec3 restScale_{1, 1, 1};
  Vec2 pressedAt_;  // canvas pixels
};

}  // namespace kp
