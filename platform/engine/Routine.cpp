#include "platform/engine/Routine.h"

#include "platform/engine/Engine.h"

namespace kp {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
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

}  // namespace kp
