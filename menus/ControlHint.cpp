/*
 * Polls the last used input each frame and rewrites the label only when it has changed, so a text
 * set by other code stays until the next switch.
 */
#include "menus/ControlHint.h"

#include "platform/engine/Registry.h"
#include "platform/render/Text.h"

KP_REGISTER(ControlHint) {
  t.Field("keys", &ControlHint::keys);
  t.Field("pad", &ControlHint::pad);
}

void ControlHint::Awake() {
  // Kept before any switch overwrites the label's own text.
  if (auto* label = GetObject()->Get<kp::Text>()) touch_ = label->text;
  shown_ = kp::Control::Touch;
}

const std::string& ControlHint::TextFor(kp::Control control) const {
  if (control == kp::Control::Keys && !keys.empty()) return keys;
  if (control == kp::Control::Pad && !pad.empty()) return pad;
  return touch_;
}

void ControlHint::Update() { Show(kp::Input::LastControl()); }

void ControlHint::Show(kp::Control control) {
  if (control == shown_) return;
  shown_ = control;
  if (auto* label = GetObject()->Get<kp::Text>()) label->text = TextFor(control);
}
