// Delayed and repeated calls of named operations, and named messages to objects.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "tests/engine/EngineTestSupport.h"

// Checks calls made by operation name: after a delay, at an interval, or as a message to an object
// and its descendants. The two component types only record what reached them, in counters and in a
// list of strings that often carry the frame number, so a test can compare both the number and the
// timing of calls. Operations must be registered by name before Invoke, SendMessage or Call can
// find them. Delays are in scaled seconds and the expected frames assume 60 frames per second.
// Delayed calls need the engine to run frames, while messages arrive inside the sending call.
class TestCallee : public kp::Component {
  KP_COMPONENT(TestCallee)
  int pings = 0;
  // Ping compares after it has counted, so pings is at least 1 there and -1 never matches.
  int stopAfter = -1;  // the repeated call cancels itself after this many
  std::vector<std::string> got;
  std::vector<long> pingFrames;

  void Ping() {
    ++pings;
    pingFrames.push_back(kp::Time::frameCount());
    // With stopAfter 3 the third call is still counted, then removes its own queue entry while
    // that entry is running.
    if (pings == stopAfter) CancelInvoke("Ping");
  }
  void TakeInt(int v) { got.push_back("int " + std::to_string(v)); }
  void TakeFloat(float v) { got.push_back("float " + std::to_string(v)); }
  void TakeBool(bool v) { got.push_back(v ? "bool true" : "bool false"); }
  void TakeText(const std::string& v) { got.push_back("text " + v); }
  void TakeObject(kp::Object* o) { got.push_back("object " + (o ? o->name : "none")); }
  // Each call queues many more delayed calls, so the list of calls grows while it runs.
  void ScheduleAWholeBatchOfPings() {
    got.push_back("batch@" + std::to_string(kp::Time::frameCount()));
    // A delay of 0 still goes through the queue, so none of these pings runs inside this loop.
    for (int i = 0; i < 100; ++i) Invoke("Ping", 0);
  }
  // The entry is written before the wait, so starting the routine records the current frame at
  // once. The loop has no end of its own, so a test that wants it to end has to stop it by name.
  kp::Routine Pulse() {
    for (;;) {
      got.push_back("pulse@" + std::to_string(kp::Time::frameCount()));
      co_await kp::NextFrame();
    }
  }
};
// The strings here are the names the tests call by. Pulse is registered like the plain methods
// although it returns a routine, which is what lets a message or a delayed call start it.
KP_REGISTER(TestCallee) {
  t.Op("Ping", &TestCallee::Ping);
  t.Op("TakeInt", &TestCallee::TakeInt);
  t.Op("TakeFloat", &TestCallee::TakeFloat);
  t.Op("TakeBool", &TestCallee::TakeBool);
  t.Op("TakeText", &TestCallee::TakeText);
  t.Op("TakeObject", &TestCallee::TakeObject);
  t.Op("Pulse", &TestCallee::Pulse);
  t.Op("ScheduleAWholeBatchOfPings", &TestCallee::ScheduleAWholeBatchOfPings);
}

// A second type that answers one of the same messages.
class TestOtherCallee : public kp::Component {
  KP_COMPONENT(TestOtherCallee)
  int pings = 0;
  void Ping() { ++pings; }
};
KP_REGISTER(TestOtherCallee) { t.Op("Ping", &TestOtherCallee::Ping); }

namespace {

class EngineInvoke : public ::testing::Test {
 protected:
  // Declaration order matters: obj is made by engine and callee is attached to obj, so engine has
  // to be initialized first.
  kp::Engine engine{kptest::ConfigFor(kptest::DataDir("engine"))};
  kp::Object* obj = engine.CreateObject("Callee");
  TestCallee* callee = obj->Add<TestCallee>();
};

TEST_F(EngineInvoke, DelayedCallCountsScaledTime) {
  struct Case {
    float scale, delay;
    int frame;  // -1: never within the limit
  };
  // At 60 frames per second 0.5 s takes 30 frames. At scale 0.1 a frame adds a tenth as much, so
  // 0.05 s also takes 30; at scale 0.5 the 0.5 s take 60. Scale 0 never reaches the delay, and a
  // delay of 0 runs in the first frame.
  for (Case c : {Case{1, 0.5f, 30}, Case{0.1f, 0.05f, 30}, Case{0.5f, 0.5f, 60}, Case{0, 0.5f, -1},
                 Case{1, 0, 1}}) {
    kp::Engine e(kptest::ConfigFor(kptest::DataDir("engine")));
    auto* t = e.CreateObject("T")->Add<TestCallee>();
    kp::Time::setTimeScale(c.scale);
    t->Invoke("Ping", c.delay);
    EXPECT_TRUE(t->IsInvoking("Ping"));
    int frame = kptest::FramesUntil(
        e, [&] { return t->pings > 0; }, 600);
    EXPECT_EQ(frame, c.frame) << "delay " << c.delay << " at time scale " << c.scale;
    // A call that wrongly repeated would show up in these extra frames. The bound is "at most 1"
    // because the case at scale 0 has no ping at all.
    kptest::RunFrames(e, 60);
    EXPECT_LE(t->pings, 1) << "a delayed call runs once";
    if (c.frame > 0) {
      EXPECT_FALSE(t->IsInvoking("Ping"));
    }
  }
}

TEST_F(EngineInvoke, RepeatedCallKeepsItsRhythm) {
  struct Case {
    // 120 frames at scale 0.5 are 1 s of game time, so they give 4 calls like 60 frames at full
    // speed. The 0.11 s case tells due times from restarted waits: 0.11 s is 6.6 frames, and
    // waiting 7 whole frames after each call would give only 85 calls instead of 91.
    float scale, interval;
    int frames, pings;
  };
  // First after 0.1 s, then every interval: 0.1, 0.35, 0.6, 0.85, 1.1, ... An interval that is
  // no whole number of frames must not drift: 0.1 + k * 0.11 <= 10 s gives 91 calls.
  for (Case c : {Case{1, 0.25f, 60, 4}, Case{1, 0.25f, 120, 8}, Case{0.5f, 0.25f, 120, 4},
                 Case{0, 0.25f, 600, 0}, Case{1, 0.11f, 600, 91}}) {
    kp::Engine e(kptest::ConfigFor(kptest::DataDir("engine")));
    auto* t = e.CreateObject("T")->Add<TestCallee>();
    kp::Time::setTimeScale(c.scale);
    t->InvokeRepeating("Ping", 0.1f, c.interval);
    kptest::RunFrames(e, c.frames);
    EXPECT_EQ(t->pings, c.pings) << c.frames << " frames at time scale " << c.scale << ", every "
                                 << c.interval << " s";
    EXPECT_TRUE(t->IsInvoking("Ping"));
  }
  callee->InvokeRepeating("Ping", 0.1f, 0.25f);
  kptest::RunFrames(engine, 60);
  // The due times 0.1, 0.35, 0.6 and 0.85 s times 60 give these frames.
  ASSERT_EQ(callee->pingFrames, (std::vector<long>{6, 21, 36, 51}));
}

TEST_F(EngineInvoke, ACallThatQueuesManyMoreKeepsItsNameAndRhythm) {
  callee->InvokeRepeating("ScheduleAWholeBatchOfPings", 0, 0.25f);
  kptest::RunFrames(engine, 30);
  // Due times are 0, 0.25 and 0.5 s, counted from the request. The first call runs in frame 1, yet
  // the next comes in frame 15 and not 16, so a late run does not shift the later ones.
  EXPECT_EQ(callee->got, (std::vector<std::string>{"batch@1", "batch@15", "batch@30"}));
  // The batches of frames 1 and 15 have run by now. The 100 pings queued in frame 30 are still
  // waiting, which is why Ping is still reported as pending below.
  EXPECT_EQ(callee->pings, 200) << "the calls queued by a call run from the next frame on";
  EXPECT_TRUE(callee->IsInvoking("ScheduleAWholeBatchOfPings"));
  EXPECT_TRUE(callee->IsInvoking("Ping"));
}

TEST_F(EngineInvoke, CancelAndIsInvoking) {
  callee->Invoke("Ping", 1);
  callee->InvokeRepeating("TakeInt", 0.5f, 0.5f);
  EXPECT_TRUE(callee->IsInvoking("Ping"));
  EXPECT_TRUE(callee->IsInvoking("TakeInt"));
  EXPECT_FALSE(callee->IsInvoking("TakeText"));
  callee->CancelInvoke("Ping");
  EXPECT_FALSE(callee->IsInvoking("Ping"));
  EXPECT_TRUE(callee->IsInvoking("TakeInt")) << "cancelling one name leaves the others";
  kptest::RunFrames(engine, 90);
  EXPECT_EQ(callee->pings, 0);
  // 90 frames are 1.5 s, so the repeated call ran at 0.5, 1.0 and 1.5 s. The cancelled ping would
  // have been due at 1 s.
  EXPECT_EQ(callee->got.size(), 3u);
  // Without a name, everything queued for this component goes.
  callee->CancelInvoke();
  EXPECT_FALSE(callee->IsInvoking("TakeInt"));
  kptest::RunFrames(engine, 90);
  EXPECT_EQ(callee->got.size(), 3u);

  // A repeated call may cancel itself from inside.
  callee->stopAfter = 3;
  callee->InvokeRepeating("Ping", 0, 0.1f);
  kptest::RunFrames(engine, 120);
  EXPECT_EQ(callee->pings, 3);
  EXPECT_FALSE(callee->IsInvoking("Ping"));

  // Invokes of other components are not touched.
  auto* other = engine.CreateObject("Other")->Add<TestCallee>();
  // Both components have a pending call of the same name, so this shows that entries belong to a
  // component and not just to a name.
  other->Invoke("Ping", 1);
  callee->Invoke("Ping", 1);
  callee->CancelInvoke();
  EXPECT_TRUE(other->IsInvoking("Ping"));
}

TEST_F(EngineInvoke, UnknownOperationIsReportedAndNotQueued) {
  kptest::LogCapture logs;
  callee->Invoke("Pong", 0.1f);
  EXPECT_FALSE(callee->IsInvoking("Pong"));
  // No frame has run, so the report comes from Invoke itself and not from the moment the call
  // would be due.
  ASSERT_EQ(logs.lines.size(), 1u);
  EXPECT_NE(logs.lines[0].find("TestCallee"), std::string::npos);
  EXPECT_NE(logs.lines[0].find("Pong"), std::string::npos);
}

TEST_F(EngineInvoke, DelayedCallsKeepRunningOnInactiveObjectsAndEndWithTheComponent) {
  callee->Invoke("Ping", 0.1f);
  obj->SetActive(false);
  kptest::RunFrames(engine, 10);
  EXPECT_EQ(callee->pings, 1);
  obj->SetActive(true);

  // This call is still pending when its object is destroyed. The 30 frames pass several of its due
  // times, so an entry that outlived the component would run on freed memory. callee must not be
  // used after this.
  callee->InvokeRepeating("Ping", 0.1f, 0.1f);
  engine.Destroy(obj);
  kptest::RunFrames(engine, 30);  // the callee is freed after the first frame
  EXPECT_EQ(engine.Find("Callee"), nullptr);
}

TEST_F(EngineInvoke, DelayedCallOfARoutineOperationStartsIt) {
  callee->Invoke("Pulse", 0.05f);
  kptest::RunFrames(engine, 5);
  // 0.05 s is 3 frames. The routine writes its first entry in the frame that starts it and resumes
  // once in each later frame, with no second entry in frame 3.
  EXPECT_EQ(callee->got, (std::vector<std::string>{"pulse@3", "pulse@4", "pulse@5"}));
  callee->StopRoutine("Pulse");
  kptest::RunFrames(engine, 2);
  EXPECT_EQ(callee->got.size(), 3u);
}

class EngineMessages : public EngineInvoke {};

TEST_F(EngineMessages, ReachEveryComponentThatHasTheOperation) {
  auto* other = obj->Add<TestOtherCallee>();
  EXPECT_TRUE(obj->SendMessage("Ping"));
  EXPECT_EQ(callee->pings, 1);
  EXPECT_EQ(other->pings, 1);

  kptest::LogCapture logs;
  EXPECT_FALSE(obj->SendMessage("NobodyHasThis")) << "no receiver is fine";
  EXPECT_TRUE(logs.lines.empty());
  // TestOtherCallee has no TakeInt, so the true result comes from callee alone.
  EXPECT_TRUE(obj->SendMessage("TakeInt", 7)) << "only one receiver is enough";

  other->SetEnabled(false);
  obj->SendMessage("Ping");
  EXPECT_EQ(other->pings, 2) << "disabled components still receive messages";

  // Unlike a disabled component, an inactive object takes no messages: the result is false and the
  // count stays at 2 from the two earlier sends.
  obj->SetActive(false);
  EXPECT_FALSE(obj->SendMessage("Ping"));
  EXPECT_EQ(callee->pings, 2);
}

TEST_F(EngineMessages, CarryOneArgument) {
  kp::Object* target = engine.CreateObject("Target");
  struct Case {
    const char* op;
    kp::Arg arg;
    std::string expected;
  };
  // The operation's parameter type decides the conversion: 2.9 loses its fraction for an int, and
  // an empty argument becomes 0 or an empty text. The six decimals come from std::to_string.
  const Case cases[] = {
      {"TakeInt", 7, "int 7"},
      {"TakeInt", 2.9f, "int 2"},
      {"TakeFloat", 2.5f, "float 2.500000"},
      {"TakeFloat", 3, "float 3.000000"},
      {"TakeBool", true, "bool true"},
      {"TakeText", std::string("hello"), "text hello"},
      {"TakeText", kp::Arg{}, "text "},
      {"TakeObject", target, "object Target"},
      {"TakeInt", kp::Arg{}, "int 0"},
  };
  for (const Case& c : cases) {
    callee->got.clear();
    ASSERT_TRUE(obj->SendMessage(c.op, c.arg)) << c.op;
    ASSERT_EQ(callee->got.size(), 1u) << c.op;
    EXPECT_EQ(callee->got[0], c.expected) << c.op;
  }
}

TEST_F(EngineMessages, BroadcastReachesActiveDescendants) {
  kp::Object* child = engine.CreateObject("Child", obj);
  kp::Object* grandchild = engine.CreateObject("Grandchild", child);
  kp::Object* sleeping = engine.CreateObject("Sleeping", obj);
  auto* c1 = child->Add<TestCallee>();
  auto* c2 = grandchild->Add<TestOtherCallee>();
  auto* c3 = sleeping->Add<TestCallee>();
  sleeping->SetActive(false);
  // The broadcast starts with obj itself and goes down more than one level, whatever the component
  // type. The inactive child is passed over.
  obj->BroadcastMessage("Ping");
  EXPECT_EQ(callee->pings, 1);
  EXPECT_EQ(c1->pings, 1);
  EXPECT_EQ(c2->pings, 1);
  EXPECT_EQ(c3->pings, 0);
  child->SendMessage("Ping");
  EXPECT_EQ(callee->pings, 1) << "SendMessage stays on its object";
  EXPECT_EQ(c2->pings, 1);
}

TEST_F(EngineMessages, RoutineOperationsStartByMessage) {
  EXPECT_TRUE(obj->SendMessage("Pulse"));
  kptest::RunFrames(engine, 2);
  // The first entry is made inside SendMessage, before any frame has run, hence frame 0.
  EXPECT_EQ(callee->got, (std::vector<std::string>{"pulse@0", "pulse@1", "pulse@2"}));
  EXPECT_TRUE(callee->Call("Pulse")) << "a second one runs beside the first";
  engine.Frame();
  // The second routine wrote one entry when it was called, making four, and then both wrote one in
  // this frame.
  EXPECT_EQ(callee->got.size(), 6u);
  callee->StopRoutine("Pulse");
  engine.Frame();
  EXPECT_EQ(callee->got.size(), 6u) << "stopping a name stops all routines of that name";
}

}  // namespace
