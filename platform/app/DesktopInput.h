#pragma once
// The window's input between two frames: the mouse, the keyboard and gamepads folded into the
// one pointer the game reads. A held fire key (or the pad's fire button) is a finger held down;
// letting go of it is the lifted finger. While the finger is held, the direction keys, the d-pad
// and the left stick move it at a steady speed inside the window, so both steering modes work
// with keys as with a finger: the plane flies to it (finger control) or moves as it moves
// (parallel control). The finger starts in the middle of the window, on the take-off circle.
// No SDL here: the window's event handling (WindowEvents) feeds it.

#include <array>

#include "platform/engine/Input.h"

namespace kp {

class DesktopInput {
 public:
  enum class Action : unsigned char {
    Left,
    Right,
    Up,
    Down,
    Fire,
    Back,
    Shortcut1,
    Shortcut2,
    Shortcut3,
    Shortcut4,
    Shortcut5,
    Shortcut6,
    Shortcut7,
    Shortcut8,
  };
  static constexpr int kActionCount = 14;
  // Keys and pads hold actions apart: a pad pulled out lets go of its own and nothing else.
  enum class Source : unsigned char { Keys, Pad };

  // The finger's speed while a direction is held, in window heights a second.
  static constexpr float kFingerSpeed = 0.6f;
  // Stick deflections under this count as none; beyond it the speed grows to full at the edge.
  static constexpr float kDeadZone = 0.25f;

  DesktopInput(int width, int height);

  // Window pixels from the top left, as the window reports the mouse.
  void MouseDown(float x, float y);
  void MouseUp(float x, float y);
  void MouseMove(float x, float y);

  // A key or a button went down or up (a held key's repeats are not passed on).
  void Set(Source source, Action action, bool down);
  // The left stick, each axis -1 to 1, x to the right and y down (as pads report it).
  void Stick(float x, float y);
  // Everything `source` holds lets go (a pad pulled out, the window losing the keyboard).
  void LetGo(Source source);

  // The frame's events after `dt` seconds; starts collecting the next frame's.
  InputEvents TakeFrame(float dt);

  Control LastControl() const { return control_; }
  // The finger, in window pixels from the bottom left.
  Vec2 Finger() const { return finger_; }
  bool FingerHeld() const { return Held(); }

 private:
  bool Holds(Action a) const;
  bool Held() const { return mouseHeld_ || Holds(Action::Fire); }
  void Hold(bool wasHeld);
  Vec2 Direction() const;
  Vec2 FromTop(float x, float y) const;

  float width_, height_;
  std::array<std::array<bool, kActionCount>, 2> held_{};
  Vec2 stick_;
  bool mouseHeld_ = false;
  Vec2 finger_;
  Control control_ = Control::Touch;
  InputEvents pending_;
};

}  // namespace kp
