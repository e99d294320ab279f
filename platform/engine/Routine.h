#pragma once
// Resumable routines on C++20 coroutines.
//
//   kp::Routine Blink() {
//     co_await kp::Seconds(0.5f);     // scaled time: never ends while paused
//     co_await kp::RealSeconds(1.0f); // real time
//     co_await kp::NextFrame();
//     co_await kp::Frames(3);          // three frames on
//     co_await other;                  // a RoutineHandle: waits until that routine ends
//     co_await Fade(1.0f);             // a sub-routine, run in place: on when it ends
//     co_await kp::WaitUntil([this] { return ready; });  // checked once a frame
//     co_await kp::WaitSignal("DoorOpen");               // until Engine::Signal("DoorOpen")
//     co_await kp::WaitSignal(door, "Open");             // until Engine::Signal("Open", door)
//     co_await kp::WaitForClip(*anim, "Death");          // platform/anim/Animation.h
//   }
//
// A wait whose condition already holds (a routine that has ended, a condition that is true,
// zero frames) does not wait. A sub-routine belongs to the routine that awaits it: it ends when
// that routine is stopped or its owner's object goes away.

#include <coroutine>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/FramePool.h"
#include "platform/engine/Ptr.h"

namespace kp {

class Component;
class Object;
struct WaitSignal;

enum class WaitKind { None, NextFrame, Frames, Scaled, Real, Routine, Until, Signal };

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
  bool signalled = false;  // Signal: it came
  double until = 0;        // Scaled, Real: the time to go on at; Frames: the frame
  std::weak_ptr<RoutineState> awaited;
  bool (*check)(void*) = nullptr;                // Until: the condition, called with waitOn
  void* waitOn = nullptr;                        // Until: the awaiter; Signal: the WaitSignal
  RoutineState* state = nullptr;                 // the started routine this one runs in
  std::coroutine_handle<RoutinePromise> caller;  // a sub-routine: the routine awaiting it

  // A sub-routine that ends hands control straight back to its caller.
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
    void await_resume() const noexcept {}
  };

  // Routine frames come from the engine's recycled blocks: a routine started in a steady frame
  // does not reach the heap.
  static void* operator new(std::size_t size) { return PoolAllocate(size); }
  static void operator delete(void* frame, std::size_t size) noexcept { PoolFree(frame, size); }

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { std::terminate(); }
};

// The state of a started routine; shared so that others can wait for it.
struct RoutineState {
  Routine::Handle handle;   // the routine that was started
  Routine::Handle current;  // the innermost sub-routine it is running (or itself)
  Component* owner = nullptr;
  // Its name, to stop it by name: an operation name, kept inline so that starting a routine
  // allocates nothing (a name of kNameSize characters or more is refused when started).
  static constexpr std::size_t kNameSize = 48;
  char name[kNameSize] = {};
  void SetName(std::string_view n);
  bool NameIs(std::string_view n) const { return n == std::string_view(name); }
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

// Waits `count` frames: Frames(1) is NextFrame.
struct Frames {
  long count;
  explicit Frames(long n) : count(n) {}
  bool await_ready() const noexcept { return count <= 0; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until `condition()` holds; checked once a frame, in the routine pass. Capture only what
// needs no destroying (`this`, pointers, numbers): with the compiler this project builds with, a
// condition that owns a string was seen freed twice when its routine was stopped while waiting.
template <class F>
struct WaitUntil {
  F condition;
  explicit WaitUntil(F f) : condition(std::move(f)) {}
  bool await_ready() { return static_cast<bool>(condition()); }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    h.promise().wait = WaitKind::Until;
    h.promise().check = [](void* self) {
      return static_cast<bool>(static_cast<WaitUntil*>(self)->condition());
    };
    h.promise().waitOn = this;
  }
  void await_resume() const noexcept {}
};

// Waits for a named signal, engine-wide or on one object (see Engine::Signal).
struct WaitSignal {
  std::string name;
  Ptr<Object> on;
  bool perObject = false;
  explicit WaitSignal(std::string n);
  WaitSignal(const Object* object, std::string n);
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<RoutinePromise> h) const noexcept {
    h.promise().wait = WaitKind::Signal;
    h.promise().waitOn = const_cast<WaitSignal*>(this);
    h.promise().signalled = false;
  }
  void await_resume() const noexcept {}
  // Whether a signal `n` on `object` (null: engine-wide) is this one.
  bool Matches(std::string_view n, const Object* object) const;
};

// Runs a sub-routine in place: `co_await Fade();`.
struct SubRoutineAwaiter {
  Routine::Handle sub;
  explicit SubRoutineAwaiter(Routine::Handle h) : sub(h) {}
  SubRoutineAwaiter(SubRoutineAwaiter&& o) noexcept : sub(std::exchange(o.sub, nullptr)) {}
  SubRoutineAwaiter(const SubRoutineAwaiter&) = delete;
  ~SubRoutineAwaiter() {
    if (sub) sub.destroy();
  }
  bool await_ready() const noexcept { return !sub; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
  void await_resume() const noexcept {}
};

inline SubRoutineAwaiter operator co_await(Routine&& r) { return SubRoutineAwaiter(r.Release()); }

}  // namespace kp
