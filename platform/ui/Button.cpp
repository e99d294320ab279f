/*
 * Turns a press and release of the pointer into a named message to an object. Update carries the
 * press from frame to frame in pressed_, with the place it began and the scale to give back. Click
 * does the sending and is open to other code, so it checks Interactable for itself.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Engine.h"
#include "platform/ui/ScrollView.h"

namespace kp {

KP_REGISTER(Button) {
  t.Field("target", &Button::target);
  t.Field("onClick", &Button::onClick);
  t.Field("argument", &Button::argument);
  t.Field("interactable", &Button::interactable);
  t.Field("pressedScale", &Button::pressedScale);
  t.Op("Click", &Button::Click);
}

bool Button::Interactable() const { return interactable && GroupsLetInputThrough(*GetObject()); }

static bool Inside(const UIRect* r, Vec2 p) {
  if (!r) return false;
  Rect c = r->CanvasRect();
  Vec2 q = ScreenToCanvas(p);
  return q.x >= c.xMin && q.x <= c.xMax && q.y >= c.yMin && q.y <= c.yMax;
}

static bool InScrollView(const Object& obj) {
  for (const Object* o = obj.Parent(); o; o = o->Parent())
    if (o->Get<ScrollView>()) return true;
  return false;
}

void Button::Update() {
  auto* rect = GetObject()->Get<UIRect>();
  bool can = Interactable();
  Vec2 p = Input::PointerPosition();
  // The finger the keys and the pads move is not seen: it presses no button by chance (their
  // shortcuts click buttons, ShortcutKey).
  if (Input::GetPointerDown() && can && Inside(rect, p) && Input::LastControl() == Control::Touch) {
    pressed_ = true;
    pressedAt_ = ScreenToCanvas(p);
    // Read before the button shrinks, since both ways out of the press below put this scale back.
    restScale_ = transform().localScale;
    transform().localScale = restScale_ * pressedScale;
  }
  if (pressed_ && Input::GetPointer() && !Input::GetPointerUp()) {
    Vec2 q = ScreenToCanvas(p);
    float dx = q.x - pressedAt_.x, dy = q.y - pressedAt_.y;
    // Squares are compared: 12 pixels across and 12 up give 288, over 256, and let go; 10 and 12
    // give 244 and hold.
    if (dx * dx + dy * dy > kDragCancel * kDragCancel && InScrollView(*GetObject())) {
      pressed_ = false;
      transform().localScale = restScale_;
    }
  }
  if (Input::GetPointerUp() && pressed_) {
    pressed_ = false;
    // Put back before the test below, because CanvasRect counts the scale: a release near the edge
    // is judged against the full-size button.
    transform().localScale = restScale_;
    if (can && Inside(rect, p)) Click();
  }
}

void Button::Click() {
  if (!Interactable() || onClick.empty()) return;
  Object* to = target ? target.Get() : GetObject();
  if (argument.empty())
    to->SendMessage(onClick);
  else
    to->SendMessage(onClick, argument);
}

}  // namespace kp
