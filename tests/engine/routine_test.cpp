// Routines: waits in frames, scaled and real seconds, waiting for each other, stopping.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "tests/engine/EngineTestSupport.h"

// Exercises routines on a component: when they start, resume and end, and what stops them.
// TestRoutineHost supplies the bodies, and its log stamps each step with the frame number, so one
// comparison checks both order and timing. StartRoutine runs a body at once up to its first wait;
// later steps happen in engine frames, after Update. The alive counter follows guards held inside
// the bodies, so it returns to zero only when the coroutine frames are really released, including
// those stopped in the middle of a wait.
class TestRoutineHost : public kp::Component {
  KP_COMPONENT(TestRoutineHost)
  std::vector<std::string> log;
  int blinks = 0;
  int alive = 0;  // routine bodies still in flight
  // The default matches no frame, so Update starts nothing unless a test sets it.
  long startAt = -1;

  void Note(const std::string& s) { log.push_back(kptest::AtFrame(s)); }

  // The tag is taken by value because the body outlives the call, and a reference to a temporary
  // string would dangle after the first wait. With n at 0 it notes "done" and ends without
  // waiting.
  kp::Routine Steps(std::string tag, int n) {
    kptest::AliveGuard g(&alive);
    for (int i = 0; i < n; ++i) {
      Note(tag + std::to_string(i));
      co_await kp::NextFrame();
    }
    Note(tag + "done");
  }
  // The flag behind the pointer must live until the routine ends or is stopped.
  kp::Routine WaitScaled(float seconds, bool* done) {
    co_await kp::Seconds(seconds);
    *done = true;
  }
  kp::Routine WaitReal(float seconds, bool* done) {
    co_await kp::RealSeconds(seconds);
    *done = true;
  }
  kp::Routine WaitFor(kp::RoutineHandle other, bool* done) {
    co_await other;
    *done = true;
  }
  // This never ends by itself, so its guard is released only when the suspended routine is
  // destroyed.
  kp::Routine Blink() {
    kptest::AliveGuard g(&alive);
    for (;;) {
      ++blinks;
      co_await kp::NextFrame();
    }
  }
  kp::Routine CountTo(int n) {
    for (int i = 1; i <= n; ++i) {
      Note("count" + std::to_string(i));
      co_await kp::NextFrame();
    }
  }
  kp::Routine SwitchOff() {
    kptest::AliveGuard g(&alive);
    Note("before");
    object().SetActive(false);
    Note("after");  // runs on until the next wait
    co_await kp::NextFrame();
    Note("never");
  }
  void Update() override {
    if (kp::Time::frameCount() == startAt) StartRoutine("late", Steps("s", 2));
  }
};
// Only these two can be started by name with an argument; the other bodies are passed to
// StartRoutine as routine objects.
KP_REGISTER(TestRoutineHost) {
  t.Op("Blink", &TestRoutineHost::Blink);
  t.Op("CountTo", &TestRoutineHost::CountTo);
}

namespace {

class RoutineTest : public kptest::HostTest<TestRoutineHost> {};

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFrame) {
  host->StartRoutine(host->Steps("a", 2));
  EXPECT_EQ(host->log, (std::vector<std::string>{"a0@0"})) << "runs at once until its first wait";
  // In frame 2 Update starts "s", which notes s0 at once; only then does "a" resume, leave its
  // loop and note adone.
  host->startAt = 2;
  kptest::RunFrames(engine, 4);
  // "s" starts in Update of frame 2, before the routines of that frame resume.
  EXPECT_EQ(host->log,
            (std::vector<std::string>{"a0@0", "a1@1", "s0@2", "adone@2", "s1@3", "sdone@4"}));
  EXPECT_EQ(host->alive, 0);
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
  struct Case {
    float scale;
    bool real;
    float seconds;
    int frames;  // -1: never within the limit
  };
  // A frame lasts 1/60 of a second here: 0.5 seconds take 30 frames, or 300 at scale 0.1, and one
  // second at scale 5 takes 60 / 5 = 12. At scale 0 a scaled wait makes no progress, while a real
  // one still takes 30.
  const Case cases[] = {
      {1, false, 0.5f, 30},   {0.1f, false, 0.5f, 300}, {0, false, 0.5f, -1}, {1, true, 0.5f, 30},
      {0.1f, true, 0.5f, 30}, {0, true, 0.5f, 30},      {5, false, 1.0f, 12},
  };
  for (const Case& c : cases) {
    kp::Engine e(kptest::ConfigFor(kptest::DataDir("engine")));
    auto* h = e.CreateObject("H")->Add<TestRoutineHost>();
    kp::Time::setTimeScale(c.scale);
    bool done = false;
    h->StartRoutine(c.real ? h->WaitReal(c.seconds, &done) : h->WaitScaled(c.seconds, &done));
    int frames = kptest::FramesUntil(
        e, [&] { return done; }, 1000);
    EXPECT_EQ(frames, c.frames) << (c.real ? "real" : "scaled") << " wait at time scale "
                                << c.scale;
  }
}

TEST_F(RoutineTest, ChangingTheTimeScaleMidWaitStretchesTheRest) {
  bool done = false;
  host->StartRoutine(host->WaitScaled(1.0f, &done));
  kptest::RunFrames(engine, 30);  // half of it at full speed
  kp::Time::setTimeScale(0.1f);
  int frames = kptest::FramesUntil(
      engine, [&] { return done; }, 1000);
  // The 0.5 seconds left at a tenth of the speed take 300 frames; one frame of slack allows for
  // rounding in the summed steps.
  EXPECT_NEAR(frames, 300, 1);
}

TEST_F(RoutineTest, WaitingForAnotherRoutine) {
  for (bool stopEarly : {false, true}) {
    kp::Engine e(kptest::ConfigFor(kptest::DataDir("engine")));
    auto* h = e.CreateObject("H")->Add<TestRoutineHost>();
    bool done = false;
    // Started in frame 0 with three steps, the inner routine would end in frame 3. The handle lets
    // another routine wait for it, and the name lets it be stopped.
    kp::RoutineHandle inner = h->StartRoutine("inner", h->Steps("b", 3));
    h->StartRoutine(h->WaitFor(inner, &done));
    kptest::RunFrames(e, 1);
    EXPECT_FALSE(done);
    if (stopEarly) {
      h->StopRoutine("inner");
      EXPECT_TRUE(inner->Finished());
      e.Frame();
      EXPECT_TRUE(done) << "a stopped routine counts as ended";
      EXPECT_EQ(kptest::IndexOf(h->log, "bdone@3"), -1);
    } else {
      kptest::RunFrames(e, 1);
      EXPECT_FALSE(done);
      e.Frame();  // frame 3: the inner one ends
      EXPECT_TRUE(inner->Finished());
      EXPECT_GE(kptest::IndexOf(h->log, "bdone@3"), 0);
      // The waiter is checked one frame after the inner routine ended, so the test leaves open in
      // which of the two frames it resumes.
      e.Frame();
      EXPECT_TRUE(done);
    }
  }
  // Waiting for a routine that has already ended does not wait.
  bool done = false;
  // Zero steps means the body finishes inside StartRoutine, so the waiter below also runs to its
  // end without a frame.
  kp::RoutineHandle finished = host->StartRoutine(host->Steps("x", 0));
  ASSERT_TRUE(finished->Finished());
  host->StartRoutine(host->WaitFor(finished, &done));
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StartedAndStoppedByName) {
  kp::RoutineHandle blink = host->StartRoutine("Blink", kp::Arg{});
  ASSERT_NE(blink, nullptr);
  host->StartRoutine("Other", host->Steps("o", 5));
  host->StartRoutine("CountTo", kp::Arg{3});
  kptest::RunFrames(engine, 2);
  // One blink at the start and one in each of the two frames.
  EXPECT_EQ(host->blinks, 3);
  host->StopRoutine("Blink");
  EXPECT_TRUE(blink->Finished());
  kptest::RunFrames(engine, 4);
  EXPECT_EQ(host->blinks, 3) << "the stopped routine does not run again";
  EXPECT_GE(kptest::IndexOf(host->log, "odone@5"), 0) << "the other one runs on";
  EXPECT_GE(kptest::IndexOf(host->log, "count3@2"), 0) << "the argument reached the operation";
  EXPECT_EQ(kptest::IndexOf(host->log, "count4@3"), -1);

  // Capturing begins here so that the count covers the unknown name alone, which must give a null
  // handle and one line naming it.
  kptest::LogCapture logs;
  EXPECT_EQ(host->StartRoutine("NoSuchRoutine", kp::Arg{}), nullptr);
  ASSERT_EQ(logs.lines.size(), 1u);
  EXPECT_NE(logs.lines[0].find("NoSuchRoutine"), std::string::npos);

  // Stopping by handle and stopping everything.
  kp::RoutineHandle b2 = host->StartRoutine(host->Blink());
  host->StartRoutine(host->Steps("p", 100));
  host->StopRoutine(b2);
  EXPECT_TRUE(b2->Finished());
  host->StopAllRoutines();
  // No frame is run in between: the guards in both suspended bodies must be released by the stop
  // calls themselves.
  EXPECT_EQ(host->alive, 0) << "stopped routines release their frames at once";
}

TEST_F(RoutineTest, SeveralRunAtOnceInStartOrder) {
  host->StartRoutine(host->Steps("a", 1));
  host->StartRoutine(host->Steps("b", 3));
  host->StartRoutine(host->Steps("c", 2));
  kptest::RunFrames(engine, 3);
  // "a" ends in frame 1 while "b" and "c" still wait behind it, so removing a finished routine
  // must not make the pass skip its neighbours.
  EXPECT_EQ(host->log, (std::vector<std::string>{"a0@0", "b0@0", "c0@0", "adone@1", "b1@1", "c1@1",
                                                 "b2@2", "cdone@2", "bdone@3"}));
  EXPECT_EQ(host->alive, 0);
}

TEST_F(RoutineTest, EndWhenTheOwnerGoesAway) {
  using Way = kptest::OwnerLoss;
  for (Way way :
       {Way::Deactivate, Way::DeactivateParent, Way::DestroyObject, Way::DestroyComponent}) {
    kp::Engine e(kptest::ConfigFor(kptest::DataDir("engine")));
    kp::Object* parent = e.CreateObject("P");
    kp::Object* o = e.CreateObject("H", parent);
    auto* h = o->Add<TestRoutineHost>();
    int* alive = &h->alive;
    kp::RoutineHandle r = h->StartRoutine(h->Blink());
    kp::RoutineHandle named = h->StartRoutine("Blink", kp::Arg{});
    e.Frame();
    // Two blinking routines, each counted once at the start and once in the frame.
    ASSERT_EQ(h->blinks, 4);
    kptest::TakeAway(e, h, way);
    int sofar = h->blinks;
    bool destroyed = way == Way::DestroyObject || way == Way::DestroyComponent;
    e.Frame();
    // The handles are still asked after the component may be gone, so a routine's finished state
    // has to outlast its owner.
    EXPECT_TRUE(r->Finished()) << static_cast<int>(way);
    EXPECT_TRUE(named->Finished()) << static_cast<int>(way);
    // The alive pointer leads into the component, so it must not be read once that has been
    // destroyed.
    if (destroyed) continue;  // the component is gone (sanitizers catch a resumed frame)
    EXPECT_EQ(*alive, 0);
    EXPECT_EQ(h->blinks, sofar);
    // Both switches are turned on because the case may have turned off either the object or its
    // parent.
    o->SetActive(true);
    parent->SetActive(true);
    kptest::RunFrames(e, 3);
    EXPECT_EQ(h->blinks, sofar) << "routines do not come back with the object";
    EXPECT_NE(h->StartRoutine(h->Blink()), nullptr) << "but new ones can start";
  }
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObject) {
  host->StartRoutine(host->SwitchOff());
  // The body has already run up to its wait inside StartRoutine. It must survive switching off its
  // own object and still note "after"; it is dropped at the wait, so "never" does not appear.
  EXPECT_FALSE(obj->ActiveSelf());
  kptest::RunFrames(engine, 3);
  EXPECT_EQ(host->log, (std::vector<std::string>{"before@0", "after@0"}));
  EXPECT_EQ(host->alive, 0);
}

TEST_F(RoutineTest, DoesNotStartOnAnInactiveObject) {
  kptest::LogCapture logs;
  obj->SetActive(false);
  // The routine object is created before StartRoutine can refuse it, so a refusal must also
  // release it, leaving no body alive.
  EXPECT_EQ(host->StartRoutine(host->Blink()), nullptr);
  EXPECT_EQ(host->alive, 0);
  EXPECT_EQ(logs.lines.size(), 1u);
}

}  // namespace

namespace {

// Routine frames come from recycled blocks and names are kept inline: a routine stopped by a
// name near the limit is found by it, a name at the limit is refused, and frames handed back
// and taken again keep their routines apart.
TEST_F(RoutineTest, NamesAreKeptWholeUpToTheirLimitAndFramesAreReused) {
  // The longest name accepted is one character below kNameSize; one more "n" reaches the limit and
  // is refused.
  const std::string longest(kp::RoutineState::kNameSize - 1, 'n');
  kp::RoutineHandle named = host->StartRoutine(longest, host->Blink());
  ASSERT_NE(named, nullptr);
  // Names must be compared whole: a match on the beginning alone would stop the routine here.
  host->StopRoutine(longest.substr(0, longest.size() - 1));
  EXPECT_FALSE(named->Finished()) << "a shorter name is another routine";
  host->StopRoutine(longest);
  EXPECT_TRUE(named->Finished());

  kptest::LogCapture logs;
  EXPECT_EQ(host->StartRoutine(longest + "n", host->Blink()), nullptr);
  ASSERT_EQ(logs.lines.size(), 1u);
  EXPECT_NE(logs.lines[0].find("longer than"), std::string::npos);

  host->log.clear();
  for (int round = 0; round < 3; ++round) {
    host->StartRoutine("a", host->Steps("a" + std::to_string(round), 1));
    host->StartRoutine("b", host->Steps("b" + std::to_string(round), 2));
    // The longer routine ends two frames after its start, so three frames finish each round and
    // leave its blocks free for the next.
    kptest::RunFrames(engine, 3);
  }
  EXPECT_EQ(host->alive, 0);
  std::vector<std::string> steps;
  // The frame stamp is cut off because it differs from round to round, while the order of steps
  // must not.
  for (const std::string& line : host->log) steps.push_back(line.substr(0, line.find('@')));
  std::vector<std::string> expected;
  // Builds the expected text by putting the round after the letter: "adone" in round 1 becomes
  // "a1done".
  for (std::string r : {"0", "1", "2"})
    for (const char* step : {"a0", "b0", "adone", "b1", "bdone"})
      expected.push_back(std::string(1, step[0]) + r + (step + 1));
  EXPECT_EQ(steps, expected);
}

}  // namespace
