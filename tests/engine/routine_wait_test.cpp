// Routine waits: frame counts, conditions, sub-routines awaited in place, named signals; each
// ends with its owner.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "tests/engine/EngineTestSupport.h"

// Exercises routine waits by running coroutines on a host component and comparing a log of
// frame-stamped notes with the expected one. The host's routines each hold a guard on a shared
// counter, so a test can tell how many bodies are still in flight, and each writes a note once its
// wait is over. The tests start routines, step the engine frame by frame, and read the log and the
// counter between steps. The later tests take the owner away in mid-wait and check that the
// routine finishes without running on.
class TestWaitHost : public kp::Component {
  KP_COMPONENT(TestWaitHost)
  std::vector<std::string> log;
  int alive = 0;  // routine bodies in flight, sub-routines included
  // Counts evaluations of the WaitReady condition, so a test can tell one check per frame from
  // several.
  int checks = 0;
  bool ready = false;

  // The frame stamp makes the log prove when a step ran as well as in which order.
  void Note(const std::string& s) { log.push_back(kptest::AtFrame(s)); }
  kp::Routine WaitFrames(long n) {
    kptest::AliveGuard a(&alive);
    co_await kp::Frames(n);
    Note("frames" + std::to_string(n));
  }
  kp::Routine WaitReady() {
    kptest::AliveGuard a(&alive);
    // The lambda reads members through this, so the wait must not outlive the component.
    co_await kp::WaitUntil([this] {
      ++checks;
      return ready;
    });
    Note("ready");
  }
  kp::Routine Inner(std::string tag, int frames) {
    kptest::AliveGuard a(&alive);
    Note(tag + "+");
    // With frames at 0 the loop does not suspend, so both notes fall in the same frame and the
    // caller goes straight on.
    for (int i = 0; i < frames; ++i) co_await kp::NextFrame();
    Note(tag + "-");
  }
  kp::Routine Middle() {
    kptest::AliveGuard a(&alive);
    // The two calls cover a sub-routine that waits a frame and one that ends without waiting.
    co_await Inner("i1", 1);
    co_await Inner("i2", 0);
    Note("middle");
  }
  kp::Routine Outer() {
    kptest::AliveGuard a(&alive);
    Note("outer+");
    co_await Middle();
    co_await Inner("i3", 2);
    Note("outer-");
  }
  // The name is taken by value because the routine outlives the statement that starts it; a
  // reference to the caller's temporary would dangle by the time the note is written.
  kp::Routine WaitSignal(const kp::Object* on, std::string name) {
    kptest::AliveGuard a(&alive);
    // A null object selects the overload without one, which waits for a signal raised for the
    // whole engine and not for any object.
    if (on)
      co_await kp::WaitSignal(on, name);
    else
      co_await kp::WaitSignal(name);
    Note("got " + name);
  }
};
KP_REGISTER(TestWaitHost) {}

// A condition that switches its own owner off ends the routine without resuming it.
class TestSelfStopper : public kp::Component {
  KP_COMPONENT(TestSelfStopper)
  bool resumed = false;
  kp::Routine Run() {
    co_await kp::WaitUntil([this] {
      // Start happens at frame 0, so this guard puts the switch-off inside a later engine frame
      // and not inside StartRoutine.
      if (kp::Time::frameCount() < 2) return false;
      object().SetActive(false);
      // Returning true means the wait is satisfied, so only the loss of the owner can keep the
      // code after it from running.
      return true;
    });
    resumed = true;
  }
};

KP_REGISTER(TestSelfStopper) {}

namespace {

using Strings = std::vector<std::string>;

class RoutineWaits : public kptest::HostTest<TestWaitHost> {};

TEST_F(RoutineWaits, FramesCountWholeFrames) {
  // The three routines wait side by side, so each count has to be kept per routine.
  for (long n : {0L, 1L, 3L}) host->StartRoutine(host->WaitFrames(n));
  EXPECT_EQ(host->log, Strings{"frames0@0"}) << "zero frames do not wait";
  kptest::RunFrames(engine, 4);
  EXPECT_EQ(host->log, (Strings{"frames0@0", "frames1@1", "frames3@3"}));
  EXPECT_EQ(host->alive, 0);
}

TEST_F(RoutineWaits, ConditionIsCheckedOnceAFrameAndAHeldOneDoesNotWait) {
  host->StartRoutine(host->WaitReady());
  EXPECT_EQ(host->checks, 1) << "checked when the wait begins";
  kptest::RunFrames(engine, 3);
  // One check at the start plus one in each of three frames makes 4.
  EXPECT_EQ(host->checks, 4);
  EXPECT_TRUE(host->log.empty());
  // Set between frames, so it is noticed by the check in frame 4, which is the fifth and last.
  host->ready = true;
  engine.Frame();
  EXPECT_EQ(host->log, Strings{"ready@4"});
  kptest::RunFrames(engine, 2);
  EXPECT_EQ(host->checks, 5) << "no checks once it went on";

  host->log.clear();
  host->StartRoutine(host->WaitReady());
  EXPECT_EQ(host->log, Strings{"ready@6"}) << "a condition that holds does not wait";
  EXPECT_EQ(host->alive, 0);
}

TEST_F(RoutineWaits, SubRoutinesRunInPlaceAndHandBackAtOnce) {
  kp::RoutineHandle r = host->StartRoutine(host->Outer());
  // Everything up to the first real wait runs at once, nested two deep.
  EXPECT_EQ(host->log, (Strings{"outer+@0", "i1+@0"}));
  // Outer, Middle and the first Inner are all suspended, each awaiting the next.
  EXPECT_EQ(host->alive, 3);
  kptest::RunFrames(engine, 3);
  // Inner "i1" ends in frame 1, and everything up to the wait in "i3" follows in that same frame.
  // "i3" then waits two frames and ends in frame 3, taking Outer with it.
  EXPECT_EQ(host->log, (Strings{"outer+@0", "i1+@0", "i1-@1", "i2+@1", "i2-@1", "middle@1", "i3+@1",
                                "i3-@3", "outer-@3"}))
      << "a caller goes on in the frame its sub-routine ends";
  EXPECT_TRUE(r->Finished());
  EXPECT_EQ(host->alive, 0);
}

TEST_F(RoutineWaits, StoppingARoutineEndsTheSubRoutinesItAwaits) {
  // Starting under a name is what lets StopRoutine find it below.
  kp::RoutineHandle r = host->StartRoutine("Outer", host->Outer());
  engine.Frame();
  ASSERT_EQ(host->alive, 2) << "the outer routine and the inner one it awaits";
  host->StopRoutine("Outer");
  EXPECT_TRUE(r->Finished());
  // Read with no frame in between, so stopping must destroy the nested bodies at once.
  EXPECT_EQ(host->alive, 0);
  // These frames run past frame 3, where "i3" would have written its closing note.
  kptest::RunFrames(engine, 4);
  EXPECT_EQ(kptest::IndexOf(host->log, "i3-@3"), -1);
}

TEST_F(RoutineWaits, SignalsWakeTheirWaitersOnly) {
  kp::Object* door = engine.CreateObject("Door");
  kp::Object* gate = engine.CreateObject("Gate");
  host->StartRoutine(host->WaitSignal(nullptr, "Open"));
  host->StartRoutine(host->WaitSignal(door, "Open"));
  host->StartRoutine(host->WaitSignal(gate, "Open"));
  host->StartRoutine(host->WaitSignal(door, "Close"));
  engine.Signal("Shut");
  // An object nobody waits on must not wake the waiter without an object either: the two kinds do
  // not overlap.
  engine.Signal("Open", engine.CreateObject("Elsewhere"));
  kptest::RunFrames(engine, 2);
  EXPECT_TRUE(host->log.empty()) << "other names and other objects wake nobody";
  engine.Signal("Open", door);
  engine.Frame();
  // Signalled after frame 2 and noted in frame 3: the waiter goes on in the next frame, not inside
  // the Signal call.
  EXPECT_EQ(host->log, Strings{"got Open@3"}) << "the door's waiter only";
  engine.Signal("Open");
  engine.Frame();
  EXPECT_EQ(host->log, (Strings{"got Open@3", "got Open@4"})) << "then the engine-wide one";
  // Still waiting are the gate's "Open" and the door's "Close"; the engine-wide signal did not
  // reach the gate's waiter.
  EXPECT_EQ(host->alive, 2);

  // A signal is not kept for routines that start waiting later.
  host->log.clear();
  engine.Signal("Late");
  host->StartRoutine(host->WaitSignal(nullptr, "Late"));
  kptest::RunFrames(engine, 2);
  EXPECT_TRUE(host->log.empty());
  engine.Signal("Late");
  engine.Frame();
  EXPECT_EQ(host->log, Strings{"got Late@7"});
}

// Every kind of wait ends with its owner: deactivated, its object destroyed, or the component
// destroyed. Sanitizer builds catch a resumed or leaked frame.
TEST_F(RoutineWaits, EveryWaitEndsWithItsOwner) {
  enum class Wait { Frames, Until, Sub, Signal };
  using Way = kptest::OwnerLoss;
  for (Wait wait : {Wait::Frames, Wait::Until, Wait::Sub, Wait::Signal})
    for (Way way : {Way::Deactivate, Way::DestroyObject, Way::DestroyComponent}) {
      std::string what = "wait " + std::to_string(static_cast<int>(wait)) + " way " +
                         std::to_string(static_cast<int>(way));
      // A new engine for each of the combinations keeps one owner's leftovers out of the next.
      kp::Engine e(kptest::ConfigFor(kptest::DataDir("engine")));
      kp::Object* o = e.CreateObject("H");
      auto* h = o->Add<TestWaitHost>();
      // Points into the component, so it may be read only while the component exists.
      int* alive = &h->alive;
      kp::RoutineHandle r;
      switch (wait) {
        case Wait::Frames:
          r = h->StartRoutine(h->WaitFrames(5));
          break;
        case Wait::Until:
          r = h->StartRoutine(h->WaitReady());
          break;
        case Wait::Sub:
          r = h->StartRoutine(h->Outer());
          break;
        case Wait::Signal:
          r = h->StartRoutine(h->WaitSignal(o, "Go"));
          break;
      }
      e.Frame();
      // Shows that the wait is really pending after one frame; otherwise the checks below would
      // pass for a routine that had simply ended.
      ASSERT_GT(*alive, 0) << what;
      kptest::TakeAway(e, h, way);
      e.Frame();
      // The handle is read even when the component is gone, so it must not depend on its owner's
      // lifetime.
      EXPECT_TRUE(r->Finished()) << what;
      if (way != Way::Deactivate) continue;  // the counter went with the component
      EXPECT_EQ(*alive, 0) << what;
      size_t seen = h->log.size();
      // From here on everything the waits could want is supplied: the condition, the signal, an
      // active object, and 6 frames against a wait of 5.
      h->ready = true;
      e.Signal("Go", o);
      o->SetActive(true);
      kptest::RunFrames(e, 6);
      EXPECT_EQ(h->log.size(), seen) << what << ": nothing comes back with the object";
    }
}

TEST_F(RoutineWaits, ConditionThatSwitchesItsOwnerOff) {
  auto* s = engine.CreateObject("Stopper")->Add<TestSelfStopper>();
  kp::RoutineHandle r = s->StartRoutine(s->Run());
  // The condition acts in frame 2; the third frame would show a late resume.
  kptest::RunFrames(engine, 3);
  EXPECT_TRUE(r->Finished());
  EXPECT_FALSE(s->resumed);
}

}  // namespace
