// Deferred destruction: what still answers during the frame, delays in scaled time, Ptr<>.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "tests/engine/EngineTestSupport.h"

using kptest::Events;

// Notes its updates and destruction; destroys `partner` from its own OnDestroy when asked.
class TestMortal : public kp::Component {
  KP_COMPONENT(TestMortal)
  std::string label;
  // A Ptr turns null once its object is gone, so OnDestroy can test it before passing the object
  // on.
  kp::Ptr<kp::Object> partner;
  // Entries read label, callback and frame, such as "V:Update@1"; the tests search for these exact
  // strings, so a change of format must be made in both places.
  void Update() override {
    Events().push_back(label + ":Update@" + std::to_string(kp::Time::frameCount()));
  }
  void OnDestroy() override {
    Events().push_back(label + ":OnDestroy@" + std::to_string(kp::Time::frameCount()));
    if (partner) kp::Engine::Current().Destroy(partner.Get());
  }
};
KP_REGISTER(TestMortal) {}

// In the Update of frame `atFrame`, destroys `victim` and checks what the frame still sees.
class TestExecutioner : public kp::Component {
  // Frame 1 is the first call to Frame() on a new engine.
  KP_COMPONENT(TestExecutioner)
  long atFrame = 1;
  kp::Ptr<kp::Object> victim;
  // These stay false if the chosen frame never runs, so a test expecting true also fails when the
  // component was not updated.
  bool foundAfterDestroy = false, foundInLate = false, pathInLate = false, ptrInLate = false;
  void Update() override {
    if (kp::Time::frameCount() != atFrame) return;
    kp::Engine::Current().Destroy(victim.Get());
    foundAfterDestroy = kp::Engine::Current().Find("Victim") != nullptr;
  }
  // Runs later in the same frame, after the updates but before the destruction at the frame's end.
  void LateUpdate() override {
    if (kp::Time::frameCount() != atFrame) return;
    foundInLate = kp::Engine::Current().Find("Victim") != nullptr;
    pathInLate = kp::Engine::Current().FindPath("Victim/Limb") != nullptr;
    ptrInLate = static_cast<bool>(victim);
  }
};
KP_REGISTER(TestExecutioner) {}

namespace {

class EngineDestroy : public ::testing::Test {
 protected:
  // The event log is shared between tests, so what an earlier one left would upset the counts and
  // the check for an empty log.
  void SetUp() override { Events().clear(); }
  TestMortal* Mortal(kp::Object* o, const std::string& label) {
    auto* m = o->Add<TestMortal>();
    m->label = label;
    return m;
  }
  kp::Engine engine{kptest::ConfigFor(kptest::DataDir("engine"))};
};

// Destroys an object with a child in mid-frame and compares what look-ups give before and after
// the frame's end. V:Update@1 tells something about a condemned object only if the executioner
// updates before the victim.
TEST_F(EngineDestroy, ObjectAnswersLookUpsUntilTheFrameEnds) {
  auto* ex = engine.CreateObject("Executioner")->Add<TestExecutioner>();
  kp::Object* victim = engine.CreateObject("Victim");
  kp::Object* limb = engine.CreateObject("Limb", victim);
  Mortal(victim, "V");
  Mortal(limb, "L");
  ex->victim = victim;
  // One pointer each to the root, its child and a component, as all three must turn null.
  kp::Ptr<kp::Object> pv = victim, pl = limb;
  kp::Ptr<kp::Component> pc = victim->Get<TestMortal>();

  engine.Frame();
  EXPECT_TRUE(ex->foundAfterDestroy);
  EXPECT_TRUE(ex->foundInLate);
  EXPECT_TRUE(ex->pathInLate);
  EXPECT_TRUE(ex->ptrInLate);
  EXPECT_GE(kptest::IndexOf(Events(), "V:Update@1"), 0) << "it still updates in its last frame";
  EXPECT_EQ(kptest::Count(Events(), "V:OnDestroy@1"), 1);
  EXPECT_EQ(kptest::Count(Events(), "L:OnDestroy@1"), 1) << "children go with it";
  EXPECT_FALSE(pv);
  EXPECT_FALSE(pl);
  EXPECT_FALSE(pc);
  EXPECT_TRUE(pv == nullptr);
  EXPECT_EQ(engine.Find("Victim"), nullptr);
  EXPECT_EQ(engine.FindPath("Victim/Limb"), nullptr);

  engine.Frame();
  EXPECT_EQ(kptest::IndexOf(Events(), "V:Update@2"), -1);
}

TEST_F(EngineDestroy, DelayCountsScaledSeconds) {
  struct Case {
    float scale, delay;
    int frames;  // until it is gone; -1: never within the limit
  };
  // The counts follow from a step of 1/60 second times the scale: 0.5 s at scale 1 takes 30
  // frames, at scale 0.5 it takes 60, and 0.05 s at scale 0.1 takes 30 again. At scale 0 the delay
  // never runs down, and a delay of 0 still waits for the end of the first frame.
  for (Case c : {Case{1, 0.5f, 30}, Case{0.5f, 0.5f, 60}, Case{0.1f, 0.05f, 30}, Case{0, 0.5f, -1},
                 Case{1, 0, 1}}) {
    kp::Engine e(kptest::ConfigFor(kptest::DataDir("engine")));
    kp::Ptr<kp::Object> o = e.CreateObject("Doomed");
    kp::Time::setTimeScale(c.scale);
    e.Destroy(o.Get(), c.delay);
    // The limit of 600 frames ends the wait in the case that expects -1.
    EXPECT_EQ(kptest::FramesUntil(
                  e, [&] { return !o; }, 600),
              c.frames)
        << "delay " << c.delay << " at time scale " << c.scale;
  }
}

TEST_F(EngineDestroy, ComponentAloneLeavesItsObject) {
  kp::Object* o = engine.CreateObject("Host");
  TestMortal* first = Mortal(o, "first");
  Mortal(o, "second");
  kp::Ptr<TestMortal> p = first;
  engine.Destroy(first);
  EXPECT_TRUE(p) << "deferred to the end of the frame";
  engine.Frame();
  EXPECT_FALSE(p);
  ASSERT_EQ(o->Components().size(), 1u);
  // Get finds the remaining component of the type, which shows that the right one of the two was
  // removed.
  EXPECT_EQ(o->Get<TestMortal>()->label, "second");
  EXPECT_EQ(kptest::Count(Events(), "first:OnDestroy@1"), 1);
  EXPECT_EQ(kptest::IndexOf(Events(), "second:OnDestroy@1"), -1);
  EXPECT_NE(engine.Find("Host"), nullptr);
}

TEST_F(EngineDestroy, RepeatedAndOverlappingDestroysAreHarmless) {
  kp::Object* parent = engine.CreateObject("Parent");
  kp::Object* child = engine.CreateObject("Child", parent);
  auto* pm = Mortal(parent, "P");
  Mortal(child, "C");
  // The child is condemned on its own and again through its parent, the parent twice, and its
  // component once more by itself; each OnDestroy must still run just once.
  engine.Destroy(child);
  engine.Destroy(parent);
  engine.Destroy(parent);
  engine.Destroy(pm);
  // The cast chooses the object form of Destroy, which also accepts components.
  engine.Destroy(static_cast<kp::Object*>(nullptr));
  engine.Frame();
  EXPECT_EQ(kptest::Count(Events(), "P:OnDestroy@1"), 1);
  EXPECT_EQ(kptest::Count(Events(), "C:OnDestroy@1"), 1);
  EXPECT_EQ(engine.ActiveScene()->RootCount(), 0);
}

TEST_F(EngineDestroy, DestroyFromOnDestroyTakesEffectInTheSameFrame) {
  kp::Object* a = engine.CreateObject("A");
  kp::Object* b = engine.CreateObject("B");
  // B is never destroyed by the test itself, only from A's OnDestroy while the frame's destruction
  // is under way.
  Mortal(a, "A")->partner = b;
  Mortal(b, "B");
  kp::Ptr<kp::Object> pb = b;
  engine.Destroy(a);
  engine.Frame();
  EXPECT_FALSE(pb);
  EXPECT_LT(kptest::IndexOf(Events(), "A:OnDestroy@1"), kptest::IndexOf(Events(), "B:OnDestroy@1"));
}

TEST_F(EngineDestroy, InactiveObjectThatNeverWokeGetsNoCallbacks) {
  kp::Object* o = engine.CreateObject("Sleeper");
  // Switched off before the component is added, so the component is never on an active object.
  o->SetActive(false);
  Mortal(o, "S");
  kp::Ptr<kp::Object> p = o;
  engine.Destroy(o);
  engine.Frame();
  EXPECT_FALSE(p);
  // An empty log means that OnDestroy was skipped as well as Update, though the object itself is
  // gone.
  EXPECT_TRUE(Events().empty());
}

}  // namespace
