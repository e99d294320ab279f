/*
 * Turns SDL events into the input of the next frame and hands back as an Outcome what the window
 * loop must do itself. Key and button codes become actions through KeyAction and PadAction; Press
 * keeps the list of what is down and tells DesktopInput whether an action is still held by
 * something. Mouse and stick values go to DesktopInput directly. Opened gamepads belong to
 * WindowEvents, which closes them on removal or in its destructor, so it must be destroyed before
 * SDL shuts down.
 */
#include "platform/app/WindowEvents.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/engine/Log.h"

namespace kp {

namespace {

using Action = DesktopInput::Action;
using Source = DesktopInput::Source;

bool IsBackKey(SDL_Keycode k) {
  return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
}

// Arrows or W A S D steer (the letters by their place on the keyboard, whatever its layout),
// Space, J or Z is the finger, 1 to 4 are the shortcuts 1 to 4 (with Shift 5 to 8).
std::optional<Action> KeyAction(const SDL_Keysym& k) {
  if (IsBackKey(k.sym)) return Action::Back;
  switch (k.sym) {
    case SDLK_LEFT:
      return Action::Left;
    case SDLK_RIGHT:
      return Action::Right;
    case SDLK_UP:
      return Action::Up;
    case SDLK_DOWN:
      return Action::Down;
    case SDLK_SPACE:
      return Action::Fire;
    case SDLK_1:
    case SDLK_KP_1:
      return Action::Shortcut1;
    case SDLK_2:
    case SDLK_KP_2:
      return Action::Shortcut2;
    case SDLK_3:
    case SDLK_KP_3:
      return Action::Shortcut3;
    case SDLK_4:
    case SDLK_KP_4:
      return Action::Shortcut4;
    default:
      break;
  }
  // Reached only when the symbol chose nothing. On an AZERTY keyboard the key in W's place has the
  // symbol z but the scancode of W, and gives Up.
  switch (k.scancode) {
    case SDL_SCANCODE_A:
      return Action::Left;
    case SDL_SCANCODE_D:
      return Action::Right;
    case SDL_SCANCODE_W:
      return Action::Up;
    case SDL_SCANCODE_S:
      return Action::Down;
    case SDL_SCANCODE_J:
    case SDL_SCANCODE_Z:
      return Action::Fire;
    default:
      return std::nullopt;
  }
}

// Shortcuts 1 to 4 become 5 to 8 while their modifier is held.
Action Shifted(Action a, bool shift) {
  // Needs the enumerators Shortcut1 to 4 and Shortcut5 to 8 to follow each other in order:
  // Shortcut3 gives n = 2 and becomes Shortcut7. Other actions fall outside 0 to 3 and pass
  // unchanged.
  int n = static_cast<int>(a) - static_cast<int>(Action::Shortcut1);
  if (!shift || n < 0 || n >= 4) return a;
  return static_cast<Action>(static_cast<int>(Action::Shortcut5) + n);
}

// The d-pad steers, A (the bottom button) is the finger, Back and Start are the back key, and
// X, Y, B and the right shoulder are the shortcuts 1 to 4 (5 to 8 with the left shoulder held).
std::optional<Action> PadAction(Uint8 button, bool shift) {
  if (button == SDL_CONTROLLER_BUTTON_X || button == SDL_CONTROLLER_BUTTON_Y ||
      button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) {
    Action a = button == SDL_CONTROLLER_BUTTON_X   ? Action::Shortcut1
               : button == SDL_CONTROLLER_BUTTON_Y ? Action::Shortcut2
               : button == SDL_CONTROLLER_BUTTON_B ? Action::Shortcut3
                                                   : Action::Shortcut4;
    return Shifted(a, shift);
  }
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Action::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Action::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Action::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Action::Down;
    case SDL_CONTROLLER_BUTTON_A:
      return Action::Fire;
    case SDL_CONTROLLER_BUTTON_BACK:
    case SDL_CONTROLLER_BUTTON_START:
      return Action::Back;
    // The left shoulder ends here, with no action of its own; Handle keeps it as the modifier.
    default:
      return std::nullopt;
  }
}

// A Sint16 reaches -32768, which would give -1.00003; the result is held to -1 to 1.
float Axis(Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); }

}  // namespace

bool WindowEvents::StartPads() {
  // SDL counts the starts of a subsystem; a repeated call adds none.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) return true;
  Log::Warn(std::string("gamepads: ") + SDL_GetError() + "; the keyboard and the mouse work on");
  return false;
}

WindowEvents::~WindowEvents() {
  for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
}

void WindowEvents::AddPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  // The device index belongs to the "added" event; removal names the pad by its instance id, so
  // that is what is kept.
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instanceId == id; })) {
    SDL_GameControllerClose(c);  // opened already: SDL counts the opens
    return;
  }
  pads_.push_back({c, id});
  const char* name = SDL_GameControllerName(c);
  Log::Info(std::string("gamepad connected: ") + (name ? name : "(no name)"));
}

// Entries in held_ do not say which pad they came from, so removing one pad lets go what all of
// them hold.
void WindowEvents::RemovePad(int instanceId) {
  auto it = std::find_if(pads_.begin(), pads_.end(),
                         [&](const Pad& p) { return p.instanceId == instanceId; });
  // An id that was never added changes nothing.
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->controller);
  pads_.erase(it);
  // Whatever the pads held lets go: a finger held by a pulled-out pad lifts.
  LetGo(Source::Pad);
  Log::Info("gamepad disconnected");
}

void WindowEvents::LetGo(Source source) {
  held_.erase(
      std::remove_if(held_.begin(), held_.end(), [&](const Held& h) { return h.source == source; }),
      held_.end());
  // An axis event brings one axis but Handle sends both, so an old value left here would come back
  // with the next movement.
  if (source == Source::Pad) stickX_ = stickY_ = 0, padShift_ = false;
  input_.LetGo(source);
}

void WindowEvents::Press(Source source, int code, Action action, bool down) {
  auto same = [&](const Held& h) { return h.source == source && h.code == code; };
  // A key let go ends what its press began, whatever the modifiers are now.
  if (auto it = std::find_if(held_.begin(), held_.end(), same); !down && it != held_.end())
    action = it->action;
  // Removing the entry first keeps one entry per key even when a press is reported twice.
  held_.erase(std::remove_if(held_.begin(), held_.end(), same), held_.end());
  if (down) held_.push_back({source, code, action});
  // With the left arrow and A both down, letting go of A leaves the arrow's entry, so Left stays
  // set; the second release clears it.
  bool any = std::any_of(held_.begin(), held_.end(),
                         [&](const Held& h) { return h.source == source && h.action == action; });
  input_.Set(source, action, any);
}

WindowEvents::Outcome WindowEvents::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return Outcome::Quit;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT)
        input_.MouseDown(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT)
        input_.MouseUp(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      input_.MouseMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_KEYDOWN:
      // The system repeats key-downs while a key is held; the first one has already set the
      // action.
      if (e.key.repeat) break;
      if (auto a = KeyAction(e.key.keysym))
        Press(Source::Keys, e.key.keysym.scancode, Shifted(*a, e.key.keysym.mod & KMOD_SHIFT),
              true);
      break;
    case SDL_KEYUP:
      // The modifier is not looked at: when Shift+1 was pressed and Shift is let go first, this
      // passes Shortcut1 and Press replaces it with the stored Shortcut5.
      if (auto a = KeyAction(e.key.keysym)) Press(Source::Keys, e.key.keysym.scancode, *a, false);
      // Acts on the release, so that holding the key down does not toggle again and again.
      if (e.key.keysym.sym == SDLK_F11) return Outcome::ToggleFullscreen;
      if (e.key.keysym.sym == SDLK_F12) return Outcome::Screenshot;
      break;
    case SDL_CONTROLLERDEVICEADDED:
      AddPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemovePad(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // Updated before PadAction reads it; one flag serves all pads.
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER)
        padShift_ = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (auto a = PadAction(e.cbutton.button, padShift_))
        Press(Source::Pad, e.cbutton.button, *a, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = Axis(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = Axis(e.caxis.value);
      input_.Stick(stickX_, stickY_);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The key-ups of keys held now go to another window: the keys let go here.
        LetGo(Source::Keys);
        return Outcome::FocusLost;
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return Outcome::FocusGained;
      break;
    default:
      break;
  }
  return Outcome::None;
}

}  // namespace kp
