#pragma once
// Input sampled once per frame: the primary pointer (mouse or first touch) and the back key.
// Screen points are in pixels with the origin at the bottom left and y up.

#include "platform/engine/Math.h"

namespace kp {

struct InputState {
  bool pointerDown = false;  // pressed this frame
  bool pointerHeld = false;  // held this frame (includes the frame it was pressed)
  bool pointerUp = false;    // released this frame
  Vec2 pointer;              // screen pixels, origin bottom left
  bool backReleased = false;
  bool multiTouch = false;
};

// What a backend reports between frames; folded into InputState at the start of a frame.
struct InputEvents {
  bool pressed = false;
  bool released = false;
  bool held = false;
  bool back = false;
  bool moved = false;
  Vec2 position;
};

namespace Input {
bool GetPointerDown();
bool GetPointer();
bool GetPointerUp();
Vec2 PointerPosition();
bool GetBackKeyUp();
void SetMultiTouchEnabled(bool enabled);
bool MultiTouchEnabled();
}  // namespace Input

namespace Screen {
int width();
int height();
// Keeps the display from dimming or sleeping while the game runs.
void KeepAwake(bool awake);
bool KeepAwakeRequested();
}  // namespace Screen

}  // namespace kp
