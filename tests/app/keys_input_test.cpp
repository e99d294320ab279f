// The keyboard and gamepads fold into the one finger the game reads: what each frame's events
// say, and the window's SDL handling of keys, buttons and pads plugged in and pulled out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/app/DesktopInput.h"
#include "platform/app/WindowEvents.h"
#include "tests/app/KeysEvents.h"

namespace {

using kp::Control;
using kp::DesktopInput;
using Action = DesktopInput::Action;
using Source = DesktopInput::Source;

constexpr float kDt = keys::kDt;
constexpr float kStep = DesktopInput::kFingerSpeed * 960 * kDt;  // pixels a frame

TEST(KeysInput, TheFireKeyIsTheFingerAndTheDirectionsMoveItOnlyWhileItIsHeld) {
  DesktopInput in(540, 960);
  // A direction alone moves nothing: the finger is up.
  in.Set(Source::Keys, Action::Right, true);
  kp::InputEvents e = in.TakeFrame(kDt);
  EXPECT_FALSE(e.pressed || e.held || e.moved);
  EXPECT_EQ(e.control, Control::Keys);
  EXPECT_FLOAT_EQ(e.position.x, 270);
  EXPECT_FLOAT_EQ(e.position.y, 480);

  in.Set(Source::Keys, Action::Fire, true);
  e = in.TakeFrame(kDt);
  EXPECT_TRUE(e.pressed && e.held && e.moved);
  EXPECT_FLOAT_EQ(e.position.x, 270 + kStep);
  // Up and right together: no faster than one of them.
  in.Set(Source::Keys, Action::Up, true);
  e = in.TakeFrame(kDt);
  EXPECT_FALSE(e.pressed);
  EXPECT_NEAR(e.position.x, 270 + kStep + kStep / std::sqrt(2.0f), 1e-3);
  EXPECT_NEAR(e.position.y, 480 + kStep / std::sqrt(2.0f), 1e-3);
  // Held long enough, it stops at the window's edge.
  for (int i = 0; i < 120; ++i) e = in.TakeFrame(kDt);
  EXPECT_FLOAT_EQ(e.position.x, 540);
  EXPECT_FLOAT_EQ(e.position.y, 960);

  in.Set(Source::Keys, Action::Fire, false);
  e = in.TakeFrame(kDt);
  EXPECT_TRUE(e.released);
  EXPECT_FALSE(e.held || e.moved);
  EXPECT_FLOAT_EQ(e.position.x, 540);  // the lifted finger stays where it was
}

TEST(KeysInput, MouseKeysAndPadShareOneFingerAndEachLetsGoOfItsOwn) {
  DesktopInput in(540, 960);
  in.MouseDown(100, 900);  // from the top left
  kp::InputEvents e = in.TakeFrame(kDt);
  EXPECT_TRUE(e.pressed && e.held);
  EXPECT_EQ(e.control, Control::Touch);
  EXPECT_FLOAT_EQ(e.position.y, 60);

  // The pad's button on a finger the mouse holds is no second press; the mouse letting go
  // leaves it held by the pad, and the pad pulled out lifts it.
  in.Set(Source::Pad, Action::Fire, true);
  e = in.TakeFrame(kDt);
  EXPECT_FALSE(e.pressed);
  EXPECT_EQ(e.control, Control::Pad);
  in.MouseUp(100, 900);
  e = in.TakeFrame(kDt);
  EXPECT_FALSE(e.released);
  EXPECT_TRUE(e.held);
  in.LetGo(Source::Keys);
  EXPECT_TRUE(in.TakeFrame(kDt).held);
  in.LetGo(Source::Pad);
  e = in.TakeFrame(kDt);
  EXPECT_TRUE(e.released);
  EXPECT_FALSE(e.held);

  // A press and a lift between two frames: both are seen, as a quick tap.
  in.Set(Source::Keys, Action::Fire, true);
  in.Set(Source::Keys, Action::Fire, false);
  e = in.TakeFrame(kDt);
  EXPECT_TRUE(e.pressed && e.released);
  EXPECT_FALSE(e.held);

  // A mouse moving with no button down is not a finger and changes nothing.
  in.MouseMove(500, 500);
  e = in.TakeFrame(kDt);
  EXPECT_FALSE(e.moved);
  EXPECT_EQ(e.control, Control::Keys);
  EXPECT_FLOAT_EQ(e.position.x, 100);
}

TEST(KeysInput, TheStickSteersPastItsDeadZoneBackActsOnReleaseShortcutsOnPress) {
  struct Case {
    float x, y;  // as pads report it, y down
    float dx, dy;
  };
  const float full = kStep;
  const std::vector<Case> cases = {
      {0.2f, -0.2f, 0, 0},  // inside the dead zone
      {1, 0, full, 0},
      {0, -1, 0, full},  // stick up: the finger goes up the screen
      {-0.625f, 0, -full / 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stick " << c.x << ", " << c.y);
    DesktopInput in(540, 960);
    in.Set(Source::Pad, Action::Fire, true);
    in.TakeFrame(kDt);
    in.Stick(c.x, c.y);
    kp::InputEvents e = in.TakeFrame(kDt);
    EXPECT_NEAR(e.position.x - 270, c.dx, 1e-3);
    EXPECT_NEAR(e.position.y - 480, c.dy, 1e-3);
  }

  DesktopInput in(540, 960);
  in.Set(Source::Keys, Action::Back, true);
  EXPECT_FALSE(in.TakeFrame(kDt).back);
  in.Set(Source::Keys, Action::Back, false);
  EXPECT_TRUE(in.TakeFrame(kDt).back);
  in.Set(Source::Pad, Action::Back, false);  // its press went elsewhere: it still counts
  EXPECT_TRUE(in.TakeFrame(kDt).back);
  in.Set(Source::Keys, Action::Shortcut3, true);
  kp::InputEvents e = in.TakeFrame(kDt);
  EXPECT_EQ(e.shortcuts, 1u << 2);
  EXPECT_FALSE(e.pressed);
  in.Set(Source::Keys, Action::Shortcut3, false);
  EXPECT_EQ(in.TakeFrame(kDt).shortcuts, 0u);
}

// SDL with the dummy video driver: events pushed here reach the window's own handling.
class Sdl : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    kp::WindowEvents::StartPads();
  }
  void TearDown() override { SDL_Quit(); }
};

TEST_F(Sdl, KeysAndPadButtonsThroughTheWindowsHandler) {
  kp::WindowEvents w(540, 960);
  // W A S D by their place, Z and J fire as Space does.
  kp::InputEvents e = keys::Frame(
      w, {keys::Key(true, SDLK_z, SDL_SCANCODE_Z), keys::Key(true, SDLK_d, SDL_SCANCODE_D)});
  EXPECT_TRUE(e.pressed && e.held);
  EXPECT_FLOAT_EQ(e.position.x, 270 + kStep);
  // A key's repeats are no new press; letting go of Z with J still down keeps the finger.
  SDL_Event repeat = keys::Key(true, SDLK_z, SDL_SCANCODE_Z);
  repeat.key.repeat = 1;
  e = keys::Frame(
      w, {repeat, keys::Key(true, SDLK_j, SDL_SCANCODE_J), keys::Key(false, SDLK_z, SDL_SCANCODE_Z),
          keys::Key(false, SDLK_d, SDL_SCANCODE_D)});
  EXPECT_FALSE(e.pressed || e.released);
  EXPECT_TRUE(e.held);
  // The window losing the keyboard lets go of what it held.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e = keys::Frame(w, {focus});
  EXPECT_TRUE(e.released);
  EXPECT_FALSE(e.held);

  e = keys::Frame(w, {keys::PadButton(true, SDL_CONTROLLER_BUTTON_A),
                      keys::PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
  EXPECT_TRUE(e.pressed);
  EXPECT_EQ(e.control, Control::Pad);
  e = keys::Frame(w, {keys::PadButton(false, SDL_CONTROLLER_BUTTON_START),
                      keys::PadButton(true, SDL_CONTROLLER_BUTTON_X)});
  EXPECT_TRUE(e.back);
  EXPECT_EQ(e.shortcuts, 1u);
  // The left shoulder held makes X the shortcut 5; Shift does so for the key 1, and a key let go
  // after Shift ends what its press began.
  e = keys::Frame(w, {keys::PadButton(false, SDL_CONTROLLER_BUTTON_X),
                      keys::PadButton(true, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
                      keys::PadButton(true, SDL_CONTROLLER_BUTTON_X)});
  EXPECT_EQ(e.shortcuts, 1u << 4);
  SDL_Event shifted = keys::Key(true, SDLK_1, SDL_SCANCODE_1);
  shifted.key.keysym.mod = KMOD_RSHIFT;
  EXPECT_EQ(keys::Frame(w, {shifted}).shortcuts, 1u << 4);
  keys::Frame(w, {keys::Key(false, SDLK_1, SDL_SCANCODE_1)});
  EXPECT_EQ(keys::Frame(w, {shifted}).shortcuts, 1u << 4) << "shortcut 5 stuck after its key";
  e = keys::Frame(w, {keys::Key(false, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)});
  EXPECT_TRUE(e.back);
  EXPECT_EQ(e.control, Control::Keys);
}

TEST_F(Sdl, APadPluggedInAndPulledOutThatIsNotThereChangesNothing) {
  kp::WindowEvents w(540, 960);
  keys::Frame(w, {keys::Key(true, SDLK_SPACE, SDL_SCANCODE_SPACE)});
  // No pad is on this machine: "added" for device 0 opens nothing, "removed" for an unknown pad
  // lets go of nothing, and the keys' finger flies on as before.
  kp::InputEvents e = keys::Frame(
      w, {keys::PadDevice(true, 0), keys::PadDevice(false, 0), keys::PadDevice(false, 12345),
          keys::PadDevice(true, 7), keys::Key(true, SDLK_LEFT, SDL_SCANCODE_LEFT)});
  EXPECT_EQ(w.PadsOpen(), 0);
  EXPECT_TRUE(e.held);
  EXPECT_FALSE(e.pressed || e.released);
  EXPECT_FLOAT_EQ(e.position.x, 270 - kStep);
  e = keys::Frame(w, {keys::Key(false, SDLK_SPACE, SDL_SCANCODE_SPACE)});
  EXPECT_TRUE(e.released);
}

}  // namespace

// A pad plugged in while the game runs (SDL's virtual pad stands in for one): it is opened, its
// A button is the finger and the stick moves it; pulled out mid-flight, the finger lifts.
TEST_F(Sdl, APadPluggedInFliesAndPulledOutMidFlightLiftsTheFinger) {
  kp::WindowEvents w(540, 960);
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  if (device < 0) GTEST_SKIP() << "no virtual pad: " << SDL_GetError();
  keys::Frame(w, {});
  ASSERT_EQ(w.PadsOpen(), 1);
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr) << SDL_GetError();

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  kp::InputEvents e = keys::Frame(w, {});
  EXPECT_TRUE(e.pressed && e.held);
  EXPECT_EQ(e.control, Control::Pad);
  EXPECT_NEAR(e.position.x, 270 + kStep, 1e-3);

  SDL_JoystickClose(stick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  e = keys::Frame(w, {});
  EXPECT_EQ(w.PadsOpen(), 0);
  EXPECT_TRUE(e.released);
  EXPECT_FALSE(e.held);
  // And it comes back as a new pad.
  device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0);
  keys::Frame(w, {});
  EXPECT_EQ(w.PadsOpen(), 1);
  EXPECT_FALSE(keys::Frame(w, {}).held);
}
