#pragma once
// What the window does with each SDL event: the mouse, the keyboard and gamepads go to the
// input of the next frame (DesktopInput), gamepads are opened when they are plugged in and
// closed when they are pulled out, and what only the window can do is handed back. The window
// loop and the tests that push SDL events share it.

#include <vector>

#include "platform/app/DesktopInput.h"

union SDL_Event;
struct _SDL_GameController;

namespace kp {

class WindowEvents {
 public:
  enum class Outcome { None, Quit, ToggleFullscreen, Screenshot, FocusLost, FocusGained };

  WindowEvents(int width, int height) : input_(width, height) {}
  ~WindowEvents();
  WindowEvents(const WindowEvents&) = delete;
  WindowEvents& operator=(const WindowEvents&) = delete;

  // Starts SDL's game controller part (the pads already plugged in come as "added" events).
  // False when it cannot: the keyboard and the mouse work on without pads.
  static bool StartPads();

  Outcome Handle(const SDL_Event& e);
  InputEvents TakeFrame(float dt) { return input_.TakeFrame(dt); }

  DesktopInput& Input() { return input_; }
  int PadsOpen() const { return static_cast<int>(pads_.size()); }

 private:
  void AddPad(int deviceIndex);
  void LetGo(DesktopInput::Source source);
  // A key or a button (by its code) went down or up: its action is held while any of its keys is.
  void Press(DesktopInput::Source source, int code, DesktopInput::Action action, bool down);
  void RemovePad(int instanceId);

  struct Pad {
    _SDL_GameController* controller;
    int instanceId;
  };
  DesktopInput input_;
  std::vector<Pad> pads_;
  float stickX_ = 0, stickY_ = 0;
  bool padShift_ = false;  // the left shoulder: X, Y, B and RB are the shortcuts 5 to 8
  struct Held {
    DesktopInput::Source source;
    int code;
    DesktopInput::Action action;
  };
  std::vector<Held> held_;  // keys and buttons down, so that Z let go leaves Space's finger held
};

}  // namespace kp
