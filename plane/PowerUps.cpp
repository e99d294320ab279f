// The plane's three timed power-ups: shield, magnet and double stars. A pick-up turns the
// effect on and pops its HUD indicator in; 1 s before the power-up's duration is over the
// indicator starts blinking out, and 2 s after that the effect ends, so it lasts its duration
// + 1 s. A second pick-up while it is on schedules a second end, and the first end still
// ends the effect.
#include <algorithm>

#include "plane/KobbinPlane.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"

namespace {

struct Timed {
  bool KobbinPlane::*active;
  kp::Ptr<kp::Object> KobbinPlane::*shown;  // null: nothing on the plane shows it
  kp::Ptr<kp::Animator> KobbinPlane::*indicator;
  float profile::CombatValues::*duration;
  const char* departOp;  // called by name when the indicator starts departing
};

constexpr Timed kShield{&KobbinPlane::shieldActive, &KobbinPlane::shield,
                        &KobbinPlane::indicatorShield, &profile::CombatValues::shieldDuration,
                        "TurnOffShieldAnimation"};
constexpr Timed kMagnet{&KobbinPlane::magnetActive, &KobbinPlane::magnet,
                        &KobbinPlane::indicatorMagnet, &profile::CombatValues::magnetDuration,
                        "TurnOffMagnetAnimation"};
constexpr Timed kDoubleStars{
    &KobbinPlane::doubleStarsActive, nullptr, &KobbinPlane::indicatorDoubleStars,
    &profile::CombatValues::doubleStarsDuration, "TurnOffDoubleStarsAnimation"};

constexpr float kDepartBeforeEnd = 1.0f;  // the indicator leaves this long before the duration
constexpr float kDepartingTime = 2.0f;    // and the effect ends this long after

void Show(KobbinPlane& k, const Timed& t, bool on) {
  if (!t.shown) return;
  if (kp::Object* o = (k.*t.shown).Get()) o->SetActive(on);
}

void PlayIndicator(KobbinPlane& k, const Timed& t, const char* state) {
  if (kp::Animator* a = (k.*t.indicator).Get()) a->Play(state);
}

void TurnOn(KobbinPlane& k, const Timed& t) {
  k.*t.active = true;
  Show(k, t, true);
  PlayIndicator(k, t, "IndicatorArrival");
  float duration = k.Run().kobbinPlane.*t.duration;
  k.Invoke(t.departOp, std::max(0.0f, duration - kDepartBeforeEnd));
}

void TurnOff(KobbinPlane& k, const Timed& t) {
  k.*t.active = false;
  Show(k, t, false);
}

}  // namespace

void KobbinPlane::StartShield() { TurnOn(*this, kShield); }
void KobbinPlane::StartMagnet() { TurnOn(*this, kMagnet); }
void KobbinPlane::StartDoubleStars() { TurnOn(*this, kDoubleStars); }

void KobbinPlane::TurnOffShieldAnimation() {
  PlayIndicator(*this, kShield, "IndicatorDeparting");
  StartRoutine("TurnOffShield", TurnOffShield());
}
void KobbinPlane::TurnOffMagnetAnimation() {
  PlayIndicator(*this, kMagnet, "IndicatorDeparting");
  StartRoutine("TurnOffMagnet", TurnOffMagnet());
}
void KobbinPlane::TurnOffDoubleStarsAnimation() {
  PlayIndicator(*this, kDoubleStars, "IndicatorDeparting");
  StartRoutine("TurnOffDoubleStars", TurnOffDoubleStars());
}

// (Each its own member routine: the compiler of the fuzz build cannot emit a coroutine that is
// a free function taking references.)
kp::Routine KobbinPlane::TurnOffShield() {
  co_await kp::Seconds(kDepartingTime);
  TurnOff(*this, kShield);
}
kp::Routine KobbinPlane::TurnOffMagnet() {
  co_await kp::Seconds(kDepartingTime);
  TurnOff(*this, kMagnet);
}
kp::Routine KobbinPlane::TurnOffDoubleStars() {
  co_await kp::Seconds(kDepartingTime);
  TurnOff(*this, kDoubleStars);
}
