#include "menus/ScrollShop.h"

#include <algorithm>

#include "platform/engine/Engine.h"

KP_REGISTER(ScrollShop) {
  t.Field("step", &ScrollShop::step);
  t.Op("ScrollUp", &ScrollShop::ScrollUp);
  t.Op("ScrollDown", &ScrollShop::ScrollDown);
  t.NeedsObject("Scrollbar");
}

void ScrollShop::Start() {
  // Its own list's bar first: other screens of the scene have scroll bars of that name too.
  kp::Object* bar = GetObject()->ChildNamed("Scrollbar");
  if (!bar) bar = kp::Engine::Current().Find("Scrollbar");
  if (bar) SC = bar->Get<kp::Scrollbar>();
}

void ScrollShop::ScrollUp() { Move(step); }

void ScrollShop::ScrollDown() { Move(-step); }

void ScrollShop::Move(float by) {
  if (SC) SC->value = std::clamp(SC->value + by, 0.0f, 1.0f);
}
