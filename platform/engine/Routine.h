#pragma once
// Resumable routines on C++20 coroutines.
//
//   kp::Routine Blink() {
//     co_await kp::Seconds(0.5f);     // scaled time: never ends while paused
//     co_await kp::RealSeconds(1.0f); // real time
//     co_await kp::NextFrame();
//     co_await other;                  // a RoutineHandle: waits until that routine ends
//   }

#include <coroutine>
#include <exception>
#include <memory>
#include <string>

namespace kp {

class Component;

enum class WaitKind { None, NextFrame, Scaled, Real, Routine };

struct RoutineState;

struct RoutinePromise;

class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  Handle h_;
};

struct RoutinePromise {
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::weak_ptr<RoutineState> awaited;

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { std::terminate(); }
};

// The state of a started routine; shared so that others can wait for it.
struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;
  std::string name;
  bool done = false;
  bool stopped = false;
  bool running = false;
  long lastFrame = -1;  // frame in which it last ran
  bool Finished() const { return done || stopped; }
};

using RoutineHandle = std::shared_ptr<RoutineState>;

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().wait = WaitKind::NextFrame;
  }
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time.
struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct RealSeconds {
  float seconds;
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
  void await_resume() const noexcept {}
};

struct RoutineAwaiter {
  RoutineHandle other;
  bool await_ready() const noexcept { return !other || other->Finished(); }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().wait = WaitKind::Routine;
    h.promise().awaited = other;
  }
  void await_resume() const noexcept {}
};

inline RoutineAwaiter operator co_await(const RoutineHandle& h) { return RoutineAwaiter{h}; }

}  // namespace kp
