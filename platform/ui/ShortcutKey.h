#pragma once
// A key for a button: shortcut n (the key n, or its gamepad button) clicks the button on the same
// object, as a tap on it would, while the button takes input. The pointer that the keys and the
// pads drive presses no button (Button), so buttons answer the keys through these.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace kp {

class ShortcutKey : public Component {
  KP_COMPONENT(ShortcutKey)
  int shortcut = 1;  // 1 to kShortcutCount (Input.h)

  void Update() override;
};

}  // namespace kp
