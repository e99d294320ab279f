/*
 * Clicks the button on its own object in the frame the shortcut goes down. The field's check
 * returns an empty text for a number in range and the complaint otherwise.
 */
#include "platform/ui/ShortcutKey.h"

#include "platform/engine/Input.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Button.h"

namespace kp {

KP_REGISTER(ShortcutKey) {
  t.CheckedField("shortcut", &ShortcutKey::shortcut, [](int n) {
    return n >= 1 && n <= kShortcutCount
               ? std::string()
               : "must be a whole number from 1 to " + std::to_string(kShortcutCount);
  });
}

void ShortcutKey::Update() {
  if (!Input::GetShortcutDown(shortcut)) return;
  if (auto* button = GetObject()->Get<Button>(); button && button->Interactable()) button->Click();
}

}  // namespace kp
