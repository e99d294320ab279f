#pragma once
// A hint that tells the player what to press: the text of its label as written in the content
// for a touch or the mouse, `keys` while the keyboard was the last thing used, `pad` while a
// gamepad was. An empty text keeps the label's own.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Registry.h"

class ControlHint : public kp::Component {
  KP_COMPONENT(ControlHint)
 public:
  std::string keys;
  std::string pad;

  void Awake() override;
  void Update() override;
  // The text shown for `control`.
  const std::string& TextFor(kp::Control control) const;

 private:
  void Show(kp::Control control);
  std::string touch_;
  kp::Control shown_ = kp::Control::Touch;
};
