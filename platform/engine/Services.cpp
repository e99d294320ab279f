// The static shortcuts to the running engine's clock, input and random numbers.
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace kp {

namespace Time {
float deltaTime() {
  Clock& c = Engine::Current().GetClock();
  // Within a fixed step the caller gets the step's length, so code that scales by deltaTime()
  // works in both kinds of update.
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float unscaledDeltaTime() { return Engine::Current().GetClock().unscaledDeltaTime; }
double time() { return Engine::Current().GetClock().time; }
double unscaledTime() { return Engine::Current().GetClock().unscaledTime; }
float timeScale() { return Engine::Current().GetClock().timeScale; }
void setTimeScale(float scale) {
  if (!std::isfinite(scale)) return;  // a frame of infinite or no length would stall the game
  Engine::Current().GetClock().timeScale = scale < 0 ? 0 : scale;
}
float fixedDeltaTime() { return Engine::Current().GetClock().fixedDeltaTime; }
long frameCount() { return Engine::Current().GetClock().frameCount; }
}  // namespace Time

namespace Input {
bool GetPointerDown() { return Engine::Current().GetInput().pointerDown; }
bool GetPointer() { return Engine::Current().GetInput().pointerHeld; }
bool GetPointerUp() { return Engine::Current().GetInput().pointerUp; }
Vec2 PointerPosition() { return Engine::Current().GetInput().pointer; }
bool GetBackKeyUp() { return Engine::Current().GetInput().backReleased; }
void SetMultiTouchEnabled(bool enabled) { Engine::Current().GetInput().multiTouch = enabled; }
bool MultiTouchEnabled() { return Engine::Current().GetInput().multiTouch; }
Control LastControl() { return Engine::Current().GetInput().control; }
bool GetShortcutDown(int n) {
  // The range test comes first because shifting by a negative count is undefined. Shortcuts count
  // from 1 and bits from 0: n = 3 reads bit 2.
  return n >= 1 && n <= kShortcutCount && (Engine::Current().GetInput().shortcuts >> (n - 1) & 1u);
}
}  // namespace Input

namespace Screen {
int width() { return Engine::Current().Config().screenWidth; }
int height() { return Engine::Current().Config().screenHeight; }
namespace {
// Kept here and not in the engine, so setting or reading it needs no running engine.
bool keepAwake = false;
}
void KeepAwake(bool awake) { keepAwake = awake; }
bool KeepAwakeRequested() { return keepAwake; }
}  // namespace Screen

int RandomSource::Range(int a, int b) {
  // An empty or reversed range gives a, which also keeps the distribution's lower bound from
  // exceeding its upper one. b itself is excluded: Range(0, 3) gives 0, 1 or 2.
  if (b <= a) return a;
  std::uniform_int_distribution<int> d(a, b - 1);
  return d(gen_);
}

float RandomSource::Range(float a, float b) {
  // Unlike the int form, reversed bounds are swapped and the upper end is not excluded. Range(5,
  // 2) becomes 2 to 5, and a Value01() of 0.5 gives 3.5.
  if (b < a) std::swap(a, b);
  return a + (b - a) * Value01();
}

float RandomSource::Value01() {
  // 24 random bits over 2^24 - 1, so that both 0 and 1 can come out.
  uint64_t bits = gen_() >> 40;
  // The divisor equals the largest 24-bit value, so the top draw gives exactly 1. Dividing in
  // double leaves just one rounding to float, at the end.
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

namespace Random {
int Range(int a, int b) { return Engine::Current().GetRandom().Range(a, b); }
float Range(float a, float b) { return Engine::Current().GetRandom().Range(a, b); }
float value() { return Engine::Current().GetRandom().Value01(); }
void Seed(uint64_t seed) { Engine::Current().GetRandom().Seed(seed); }
}  // namespace Random

// "Rig/Main Camera" splits into the root "Rig" and the rest "Main Camera". Without a slash the
// whole path is the root name and the rest is empty. Roots may share a name: if the rest is not
// found under one, the search goes on to the next, and null comes back when none has it.
Object* Scene::FindPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view root = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto& r : roots_)
    if (r->name == root)
      if (Object* f = r->FindQuiet(rest)) return f;
  return nullptr;
}

}  // namespace kp
