/*
 * Records in a suspending routine's promise what it waits for, and passes control between a
 * routine and its sub-routines. The time and frame waits turn a length into an end point on the
 * engine's clock. Awaiting a sub-routine links it to its caller, and its final suspend follows
 * that link back.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Engine.h"

namespace kp {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The frame held so far is destroyed before the handle is overwritten, since nothing else here
    // would free it.
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

void Seconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
  h.promise().wait = WaitKind::Scaled;
  h.promise().until = Engine::Current().GetClock().time + seconds;
}

void RealSeconds::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
  h.promise().wait = WaitKind::Real;
  h.promise().until = Engine::Current().GetClock().unscaledTime + seconds;
}

void Frames::await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
  h.promise().wait = WaitKind::Frames;
  // Frames(3) awaited in frame 10 stores 13.
  h.promise().until = static_cast<double>(Engine::Current().GetClock().frameCount + count);
}

WaitSignal::WaitSignal(std::string n) : name(std::move(n)) {}

WaitSignal::WaitSignal(const Object* object, std::string n)
    : name(std::move(n)), on(const_cast<Object*>(object)), perObject(true) {}

bool WaitSignal::Matches(std::string_view n, const Object* object) const {
  if (n != name) return false;
  return object ? perObject && on.Get() == object : !perObject;
}

std::coroutine_handle<> SubRoutineAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> h) noexcept {
  RoutinePromise& p = sub.promise();
  p.caller = h;
  p.state = h.promise().state;
  // The shared state has to name the innermost routine, as that is the one whose promise holds the
  // current wait.
  if (p.state) p.state->current = sub;
  return sub;
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(
    std::coroutine_handle<RoutinePromise> h) noexcept {
  RoutinePromise& p = h.promise();
  // With no caller this is the started routine itself, so control returns to whoever resumed it.
  if (!p.caller) return std::noop_coroutine();
  if (p.state) p.state->current = p.caller;
  return p.caller;
}

}  // namespace kp
