#pragma once
// Input sampled once per frame: the primary pointer (mouse or first touch) and the back key.
// Screen points are in pixels with the origin at the bottom left and y up.

#include "platform/engine/Math.h"

namespace kp {

// What the player used last: the mouse or a touch, the keyboard, or a gamepad. The keyboard and
// the pad drive the same pointer a finger would (a held fire key is the finger held down), so the
// game reads them through the pointer; hints read this to name the key or the button instead.
enum class Control : unsigned char { Touch, Keys, Pad };

// Shortcuts: keys (and pad buttons) that stand for a tap on a particular button of the screen:
// 1 to 4 are the keys 1 to 4, 5 to 8 the same keys with Shift; bit n - 1 of `shortcuts` is
// shortcut n.
inline constexpr int kShortcutCount = 8;

struct InputState {
  bool pointerDown = false;  // pressed this frame
  bool pointerHeld = false;  // held this frame (includes the frame it was pressed)
  bool pointerUp = false;    // released this frame
  Vec2 pointer;              // screen pixels, origin bottom left
  bool backReleased = false;
  bool multiTouch = false;
  Control control = Control::Touch;
  unsigned shortcuts = 0;  // pressed this frame
};

// What a backend reports between frames; folded into InputState at the start of a frame.
struct InputEvents {
  bool pressed = false;
  bool released = false;
  bool held = false;
  bool back = false;
  bool moved = false;
  Vec2 position;
  Control control = Control::Touch;  // the last one used, as of this frame
  unsigned shortcuts = 0;            // pressed since the last frame
};

namespace Input {
bool GetPointerDown();
bool GetPointer();
bool GetPointerUp();
Vec2 PointerPosition();
bool GetBackKeyUp();
void SetMultiTouchEnabled(bool enabled);
bool MultiTouchEnabled();
Control LastControl();
// Shortcut n (1 to kShortcutCount) was pressed this frame.
bool GetShortcutDown(int n);
}  // namespace Input

namespace Screen {
int width();
int height();
// Keeps the display from dimming or sleeping while the game runs.
void KeepAwake(bool awake);
bool KeepAwakeRequested();
}  // namespace Screen

}  // namespace kp
