// "Woods" flown with the keyboard through the window's SDL handling, against the same flight
// made with a finger: take off, hold the fire key and steer, lift it (slow time), hold it again.
// What the game reads must be the same: the plane's place, the time scale, the guns firing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "plane/PlaneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Text.h"
#include "profile/PlaneProfile.h"
#include "shell/RunState.h"
#include "tests/app/KeysEvents.h"
#include "tests/plane/WoodsScene.h"

namespace {

using kp::DesktopInput;

struct Look {
  kp::Vec3 plane;
  float timeScale;
  bool shooting;
  std::string slowHint;  // what the slow-time screen says
};

// One step of the flight: fire held or not, and the direction held (-1, 0 or 1 on each axis).
struct Step {
  int frames;
  bool fire;
  int dx = 0, dy = 0;
};

// Take off with a tap, wait out the half second before slow time is allowed, fly right into
// the window's edge, then up, lift the finger, and hold it again.
const std::vector<Step> kFlight = {
    {4, false},       {1, true}, {60, false}, {1, true},          {40, true, 1, 0},
    {20, true, 0, 1}, {2, true}, {30, false}, {25, true, -1, -1}, {5, false},
};

std::string TextOf(woods::Scene& s, const std::string& name) {
  kp::Object* o = name.find('/') != std::string::npos ? s.Engine().FindPath(name) : s.Named(name);
  auto* t = o ? o->Get<kp::Text>() : nullptr;
  return t ? t->text : "(none)";
}

Look LookAt(woods::Scene& s) {
  return {s.plane->GetObject()->transform.Position(), kp::Time::timeScale(), s.plane->isShooting,
          TextOf(s, "Canvas/SlowTimeScreen/ContinueText")};
}

SDL_Event FireKey(bool down) { return keys::Key(down, SDLK_SPACE, SDL_SCANCODE_SPACE); }

SDL_Event Arrow(bool down, int dx, int dy) {
  if (dx > 0) return keys::Key(down, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
  if (dx < 0) return keys::Key(down, SDLK_LEFT, SDL_SCANCODE_LEFT);
  if (dy > 0) return keys::Key(down, SDLK_UP, SDL_SCANCODE_UP);
  return keys::Key(down, SDLK_DOWN, SDL_SCANCODE_DOWN);
}

// The flight with keys: arrows and Space pushed as SDL events, through the window's handling.
std::vector<Look> FlyWithKeys(woods::Scene& s) {
  kp::WindowEvents w(kp::Screen::width(), kp::Screen::height());
  std::vector<Look> looks;
  bool fire = false;
  int dx = 0, dy = 0;
  for (const Step& step : kFlight) {
    std::vector<SDL_Event> events;
    if (step.fire != fire) events.push_back(FireKey(step.fire));
    // Let go of the old directions, hold the new ones (each axis a key of its own).
    if (dx != step.dx && dx != 0) events.push_back(Arrow(false, dx, 0));
    if (dy != step.dy && dy != 0) events.push_back(Arrow(false, 0, dy));
    if (dx != step.dx && step.dx != 0) events.push_back(Arrow(true, step.dx, 0));
    if (dy != step.dy && step.dy != 0) events.push_back(Arrow(true, 0, step.dy));
    fire = step.fire, dx = step.dx, dy = step.dy;
    for (int f = 0; f < step.frames; ++f) {
      s.Engine().Frame(keys::Frame(w, f == 0 ? events : std::vector<SDL_Event>{}));
      looks.push_back(LookAt(s));
    }
  }
  return looks;
}

// The same flight with a finger: pressed where the keys' finger starts, moved as far a frame as
// the keys move it, kept inside the window.
std::vector<Look> FlyWithFinger(woods::Scene& s) {
  const float w = static_cast<float>(kp::Screen::width()),
              h = static_cast<float>(kp::Screen::height());
  const float speed = DesktopInput::kFingerSpeed * h * keys::kDt;
  kp::Vec2 at{w / 2, h / 2};
  std::vector<Look> looks;
  for (const Step& step : kFlight) {
    float n = (step.dx != 0 && step.dy != 0) ? std::sqrt(2.0f) : 1.0f;
    for (int f = 0; f < step.frames; ++f) {
      bool moves = step.fire && (step.dx != 0 || step.dy != 0);
      if (moves)
        at = {std::clamp(at.x + step.dx * speed / n, 0.0f, w),
              std::clamp(at.y + step.dy * speed / n, 0.0f, h)};
      if (step.fire && !s.Held()) {
        s.Press(at);
      } else if (moves) {
        s.Move(at);
      } else if (!step.fire && s.Held()) {
        s.Release();
      } else {
        s.Frames(1);
      }
      looks.push_back(LookAt(s));
    }
  }
  return looks;
}

class KeysWoods : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    kp::WindowEvents::StartPads();
  }
  void TearDown() override { SDL_Quit(); }

  void Load(woods::Scene& s) {
    std::string error;
    ASSERT_TRUE(s.Load(&error)) << error;
    MainRun().planeManager.controlType = GetParam();
  }
};

TEST_P(KeysWoods, SteerFireAndSlowTimeAsTheFingerDoes) {
  woods::Scene byKeys;
  Load(byKeys);
  std::vector<Look> k = FlyWithKeys(byKeys);
  byKeys.Unload();
  woods::Scene byFinger;
  Load(byFinger);
  std::vector<Look> f = FlyWithFinger(byFinger);
  ASSERT_EQ(k.size(), f.size());

  for (size_t i = 0; i < k.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_NEAR(k[i].plane.x, f[i].plane.x, 1e-3);
    EXPECT_NEAR(k[i].plane.y, f[i].plane.y, 1e-3);
    EXPECT_FLOAT_EQ(k[i].timeScale, f[i].timeScale);
    EXPECT_EQ(k[i].shooting, f[i].shooting);
    if (testing::Test::HasFailure()) break;
  }
  // And the flight did what it says: the plane went right and up while the guns fired, the
  // lifted finger slowed time to a tenth, holding it again brought full speed back.
  const Look& takeOff = k[65];
  const Look& right = k[105];
  EXPECT_GT(right.plane.x - takeOff.plane.x, 3.0f);
  EXPECT_TRUE(right.shooting);
  EXPECT_GT(k[125].plane.y - right.plane.y, 1.0f);
  EXPECT_FLOAT_EQ(k[140].timeScale, 0.1f);
  EXPECT_FLOAT_EQ(k[175].timeScale, 1.0f);
  EXPECT_FLOAT_EQ(k.back().timeScale, 0.1f);
  // The slow-time screen names the key to hold, or speaks of a touch.
  EXPECT_EQ(k[140].slowHint, "hold SPACE to fly on");
  EXPECT_EQ(f[140].slowHint, "touch to fly on");
}

INSTANTIATE_TEST_SUITE_P(Steering, KeysWoods, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& p) {
                           return p.param == 1 ? std::string("Finger") : std::string("Parallel");
                         });

// Woods loaded and driven by the window's own event handling; the profile is written first.
class KeysWoodsHints : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    Profile();
    std::string error;
    ASSERT_TRUE(s.Load(&error)) << error;
    w.emplace(kp::Screen::width(), kp::Screen::height());
  }
  void TearDown() override {
    s.Unload();
    SDL_Quit();
  }
  virtual void Profile() {}
  // `n` frames, the first with these events.
  void Frames(int n, const std::vector<SDL_Event>& e) {
    for (int i = 0; i < n; ++i)
      s.Engine().Frame(keys::Frame(*w, i == 0 ? e : std::vector<SDL_Event>{}));
  }

  woods::Scene s;
  std::optional<kp::WindowEvents> w;  // the screen is known once the scene is loaded
};

class KeysWoodsLaser : public KeysWoodsHints {
  void Profile() override { woods::SaveOneLaserLevelProfile(); }
};

TEST_F(KeysWoodsHints, TheTakeOffHintNamesTheKeyOrTheButtonLastUsed) {
  auto frame = [&](std::vector<SDL_Event> e) {
    Frames(1, e);
    return TextOf(s, "TapText");
  };
  EXPECT_EQ(frame({}), "TAP TO FLY");
  EXPECT_EQ(frame({Arrow(true, -1, 0), Arrow(false, -1, 0)}), "PRESS SPACE TO FLY");
  EXPECT_EQ(frame({keys::PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_UP)}), "PRESS A TO FLY");
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 20, move.motion.y = 20;
  EXPECT_EQ(frame({move}), "PRESS A TO FLY");  // a mouse passing by is not used
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 20, click.button.y = 20;
  SDL_Event up = click;
  up.type = SDL_MOUSEBUTTONUP;
  EXPECT_EQ(frame({click, up}), "TAP TO FLY");
}

// In slow time the key 2 uses a laser charge as a tap on its USE button does; a quick press of the
// fire key over that button is a finger put down and lifted, not a tap on it.
TEST_F(KeysWoodsLaser, ShortcutKeysUseTheSuperWeaponsOfTheSlowTimeScreen) {
  auto frames = [&](int n, std::vector<SDL_Event> e) { Frames(n, e); };
  frames(4, {FireKey(true)});
  frames(60, {FireKey(false)});
  MainRun().kobbinPlane.laserWeaponNumber = 1;
  // Steer the finger from the middle of the window onto the laser's USE button and lift it there.
  const std::string useButton = "Canvas/SlowTimeScreen/PowerUpLaserHolder/Holder/ButtonUse";
  kp::Vec2 target = s.Middle(useButton);
  const float step =
      DesktopInput::kFingerSpeed * static_cast<float>(kp::Screen::height()) * keys::kDt;
  int across = static_cast<int>(std::lround((kp::Screen::width() / 2.0f - target.x) / step));
  int down = static_cast<int>(std::lround((kp::Screen::height() / 2.0f - target.y) / step));
  ASSERT_GT(across, 0);
  ASSERT_GT(down, 0);
  frames(1, {FireKey(true)});
  frames(across, {Arrow(true, -1, 0)});
  frames(down, {Arrow(false, -1, 0), Arrow(true, 0, -1)});
  frames(20, {Arrow(false, 0, -1), FireKey(false)});
  ASSERT_FLOAT_EQ(kp::Time::timeScale(), 0.1f);
  kp::Vec2 finger = w->Input().Finger();
  EXPECT_NEAR(finger.x, target.x, step);
  EXPECT_NEAR(finger.y, target.y, step);
  // A quick tap of the fire key there: a finger put down and lifted, the button untouched.
  frames(5, {FireKey(true), FireKey(false)});
  EXPECT_EQ(MainRun().kobbinPlane.laserWeaponNumber, 1);
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 0.1f);
  // The laser's slot (the only weapon unlocked) names its key, and the key uses a charge.
  EXPECT_EQ(TextOf(s, useButton + "/Label"), "USE 2");
  // Shift and 2 buys a charge (400 of the 450 stars), as a tap on the BUY button does.
  SDL_Event buy = keys::Key(true, SDLK_2, SDL_SCANCODE_2);
  buy.key.keysym.mod = KMOD_LSHIFT;
  frames(2, {buy, keys::Key(false, SDLK_2, SDL_SCANCODE_2)});
  EXPECT_EQ(MainRun().kobbinPlane.laserWeaponNumber, 2);
  EXPECT_EQ(MainRun().kobbinPlane.stars, 50);
  frames(2, {keys::Key(true, SDLK_2, SDL_SCANCODE_2), keys::Key(false, SDLK_2, SDL_SCANCODE_2)});
  EXPECT_EQ(MainRun().kobbinPlane.laserWeaponNumber, 1);
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 1.0f);
  EXPECT_NE(s.plane->activeWeapon.Get(), nullptr);
}

// Escape pauses the flight and, on the pause screen that names it, flies on again.
TEST_F(KeysWoodsHints, EscapePausesAndResumesAndThePauseScreenNamesIt) {
  auto frames = [&](int n, std::vector<SDL_Event> e) { Frames(n, e); };
  SDL_Event esc = keys::Key(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  SDL_Event escUp = keys::Key(false, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  frames(4, {FireKey(true)});
  frames(60, {FireKey(false)});
  frames(40, {FireKey(true)});
  frames(10, {esc, escUp});
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 0.0f);
  EXPECT_EQ(TextOf(s, "Canvas/PausePopUp/Panel/ResumeButton/Label"), "RESUME: ESC");
  frames(10, {FireKey(false), esc, escUp});
  EXPECT_GT(kp::Time::timeScale(), 0.0f);
}

}  // namespace
