#pragma once
// SDL events for the tests of the keyboard and gamepads, and one frame of the window's own
// handling of them (pushed, polled, handled, folded).
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/WindowEvents.h"

namespace keys {

inline constexpr float kDt = 1.0f / 60.0f;

inline SDL_Event Key(bool down, SDL_Keycode sym, SDL_Scancode code) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = code;
  return e;
}

inline SDL_Event PadButton(bool down, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(b);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

inline SDL_Event PadDevice(bool added, int which) {
  SDL_Event e{};
  e.type = added ? SDL_CONTROLLERDEVICEADDED : SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = which;
  return e;
}

// Pushes the events, then lets the window's handler read the queue.
inline kp::InputEvents Frame(kp::WindowEvents& w, std::vector<SDL_Event> events, float dt = kDt) {
  for (SDL_Event& e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  SDL_Event e;
  while (SDL_PollEvent(&e)) w.Handle(e);
  return w.TakeFrame(dt);
}

}  // namespace keys
