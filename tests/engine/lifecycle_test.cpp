// Callback order of components: scene loads, activation, enabling, the phases of a frame.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "tests/engine/EngineTestSupport.h"

using kptest::Events;
using kptest::IndexOf;

// Writes "label:Callback@frame" for every callback it gets.
class TestLifeRecorder : public kp::Component {
  KP_COMPONENT(TestLifeRecorder)
  std::string label;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  // The position in the shared list gives the order of callbacks and the suffix gives the frame.
  // Callbacks during a load or between frames carry the number of the last finished frame, so the
  // first load is stamped 0.
  void Note(const char* what) {
    Events().push_back(label + ":" + what + "@" + std::to_string(kp::Time::frameCount()));
  }
};
// Registering the label lets scene data set it. It has to be set before Awake, or the first event
// would be written without its label.
KP_REGISTER(TestLifeRecorder) { t.Field("label", &TestLifeRecorder::label); }

// Adds a recorder to its own object during the Update of frame `atFrame`.
class TestLateAdder : public kp::Component {
  KP_COMPONENT(TestLateAdder)
  long atFrame = 2;
  void Update() override {
    // atFrame is compared for equality, so exactly one recorder is added. The field is not
    // registered and keeps its default of 2 here.
    if (kp::Time::frameCount() != atFrame) return;
    auto late = std::make_unique<TestLifeRecorder>();
    late->label = "Late";  // before it is attached: Awake runs at once
    object().AddComponent(std::move(late));
  }
};
KP_REGISTER(TestLateAdder) {}

namespace {

// An event that did not happen gives -1, so the tests ask for at least 0 to prove presence and for
// -1 to prove absence.
int Find(const std::string& e) { return IndexOf(Events(), e); }

// Indexes of every event of `callback` at `frame`, for labels in `labels`.
std::vector<int> All(const std::vector<std::string>& labels, const std::string& callback,
                     long frame) {
  // The result has one entry for each label, in the order of the labels, with -1 where the event
  // is missing.
  std::vector<int> out;
  for (auto& l : labels) out.push_back(Find(l + ":" + callback + "@" + std::to_string(frame)));
  return out;
}

int CountOf(const std::string& prefix) {
  int n = 0;
  // Searching backwards from position 0 can match only at the start of the string. The colon in a
  // prefix such as "C:" keeps it from also counting "C2:".
  for (auto& e : Events()) n += e.rfind(prefix, 0) == 0;
  return n;
}

class EngineLifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list outlives a single test and the load below already writes events, so it has to be
    // emptied first.
    Events().clear();
    ASSERT_TRUE(engine.LoadSceneNow("LifeFirst"));
  }
  kp::Engine engine{kptest::ConfigFor(kptest::DataDir("engine"))};
  // Labels of the recorders that are awake and enabled after the load. C and C2 sit on the same
  // object; D and E sit below an inactive one and Off is switched off, so they are left out.
  const std::vector<std::string> awake{"A", "B", "C", "C2", "K"};
};

TEST_F(EngineLifecycle, SceneLoadAwakensEveryComponentBeforeAnyStart) {
  for (int i : All(awake, "Awake", 0)) EXPECT_GE(i, 0);
  for (size_t k = 0; k < awake.size(); ++k)
    EXPECT_LT(Find(awake[k] + ":Awake@0"), Find(awake[k] + ":OnEnable@0")) << awake[k];
  EXPECT_EQ(CountOf("D:"), 0) << "an inactive object must not wake";
  EXPECT_EQ(CountOf("E:"), 0);
  for (auto& e : Events()) EXPECT_EQ(e.find(":Start"), std::string::npos) << e;
  EXPECT_GE(Find("Off:Awake@0"), 0) << "a component written switched off still wakes";
  // The one event is the Awake checked above, so a count of 1 rules out everything else.
  EXPECT_EQ(CountOf("Off:"), 1) << "but gets no OnEnable";

  engine.Frame();
  std::vector<int> awakes = All(awake, "Awake", 0), starts = All(awake, "Start", 1),
                   updates = All(awake, "Update", 1);
  // Comparing each event with the latest of the phase before shows that the phases do not mix: no
  // component starts while another has yet to wake.
  int lastAwake = *std::max_element(awakes.begin(), awakes.end());
  int lastStart = *std::max_element(starts.begin(), starts.end());
  for (int s : starts) EXPECT_GT(s, lastAwake);
  for (int u : updates) EXPECT_GT(u, lastStart) << "every Start comes before the first Update";
  EXPECT_EQ(CountOf("Off:"), 1) << "no Start or Update while switched off";
  // Tree order within the phase.
  EXPECT_LT(Find("A:Start@1"), Find("B:Start@1"));
  EXPECT_LT(Find("B:Start@1"), Find("C:Start@1"));
  EXPECT_LT(Find("C:Start@1"), Find("C2:Start@1"));
}

TEST_F(EngineLifecycle, FramePhasesRunFixedThenUpdateThenLate) {
  kptest::RunFrames(engine, 3);
  // 1/60 s frames against 0.02 s steps: frame 1 has no step, frames 2 and 3 have one each.
  EXPECT_EQ(Find("A:FixedUpdate@1"), -1);
  // Game time is 0.033 s after frame 2 and 0.05 s after frame 3, which passes the steps at 0.02
  // and 0.04 s, one in each frame.
  for (long f : {2L, 3L}) {
    std::vector<int> fixed = All(awake, "FixedUpdate", f), upd = All(awake, "Update", f),
                     late = All(awake, "LateUpdate", f);
    for (int i : fixed) ASSERT_GE(i, 0) << "frame " << f;
    // The last event of a phase has to precede the first of the next, over all recorders, so a
    // frame that ran all phases object by object would fail.
    int lastFixed = *std::max_element(fixed.begin(), fixed.end());
    int firstUpdate = *std::min_element(upd.begin(), upd.end());
    int lastUpdate = *std::max_element(upd.begin(), upd.end());
    int firstLate = *std::min_element(late.begin(), late.end());
    EXPECT_LT(lastFixed, firstUpdate) << "frame " << f;
    EXPECT_LT(lastUpdate, firstLate) << "frame " << f;
  }
  EXPECT_EQ(kptest::Count(Events(), "A:Start@2"), 0) << "Start runs once";
}

TEST_F(EngineLifecycle, FixedStepsFollowTheTimeScale) {
  struct Case {
    float scale;
    int fixedPerSecond;
  };
  // 60 frames are 1 s, or 50 steps of 0.02 s. At scale 0.1 only 0.1 s of game time passes, which
  // is 5 steps.
  for (Case c : {Case{1, 50}, Case{0.1f, 5}, Case{0, 0}}) {
    // The same engine runs on through the cases, so the list is emptied to count each case alone.
    Events().clear();
    kp::Time::setTimeScale(c.scale);
    kptest::RunFrames(engine, 60);
    EXPECT_EQ(CountOf("A:FixedUpdate"), c.fixedPerSecond) << "time scale " << c.scale;
    EXPECT_EQ(CountOf("A:Update"), 60) << "Update runs every frame, paused or not";
  }
}

TEST_F(EngineLifecycle, SceneLoadDestroysTheOldSceneAndKeepsSurvivors) {
  engine.DontDestroyOnLoad(engine.Find("Keeper"));
  // This handle turns empty when the object is freed, so it can be tested after the load, where a
  // raw pointer would dangle.
  kp::Ptr<kp::Object> a = engine.Find("A");
  engine.Frame();
  engine.LoadScene("LifeSecond");
  EXPECT_NE(engine.Find("A"), nullptr) << "the load waits for the end of the frame";
  // The request was made after frame 1 and is carried out at the end of frame 2, so teardown and
  // the new scene's Awake are all stamped 2.
  engine.Frame();

  for (const char* l : {"A", "B", "C", "C2"}) {
    std::string s(l);
    EXPECT_GE(Find(s + ":OnDisable@2"), 0) << s;
    EXPECT_LT(Find(s + ":OnDisable@2"), Find(s + ":OnDestroy@2")) << s;
    EXPECT_LT(Find(s + ":OnDestroy@2"), Find("Z:Awake@2")) << "old scene goes before the new wakes";
  }
  EXPECT_EQ(CountOf("D:"), 0) << "a component that never woke gets no destroy callback";
  EXPECT_EQ(CountOf("K:OnDestroy"), 0);
  EXPECT_EQ(CountOf("K:OnDisable"), 0);
  EXPECT_FALSE(a) << "old objects are freed";
  EXPECT_EQ(engine.Find("A"), nullptr);
  ASSERT_NE(engine.Find("Keeper"), nullptr);
  EXPECT_NE(engine.Find("Z"), nullptr);
  EXPECT_EQ(engine.ActiveScene()->Name(), "LifeSecond");
  EXPECT_EQ(engine.ActiveScene()->BuildIndex(), 1);

  engine.Frame();
  EXPECT_GE(Find("Z:Start@3"), 0);
  EXPECT_GE(Find("K:Update@3"), 0) << "the survivor keeps running";
  // Surviving a load does not restart a component: its only Start is the one from frame 1.
  EXPECT_EQ(CountOf("K:Start"), 1);

  // A later load by build index keeps the survivor too.
  engine.LoadScene(0);
  engine.Frame();
  EXPECT_NE(engine.Find("Keeper"), nullptr);
  EXPECT_NE(engine.Find("A"), nullptr);
}

TEST_F(EngineLifecycle, ScenesListTheSurvivorsLastOnlyWhileTheyHoldAnObject) {
  auto names = [&] {
    std::vector<std::string> out;
    for (kp::Scene* s : engine.Scenes()) out.push_back(s->Name());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(), Names{"LifeFirst"});
  kp::Object* keeper = engine.Find("Keeper");
  ASSERT_NE(keeper, nullptr);
  engine.DontDestroyOnLoad(keeper);
  engine.LoadScene("LifeSecond");
  engine.Frame();
  EXPECT_EQ(names(), (Names{"LifeSecond", "DontDestroyOnLoad"}));
  EXPECT_EQ(engine.Scenes().size(), 2u);
  // The survivor is a root of the extra scene, which stands after the loaded one.
  EXPECT_EQ(engine.Scenes()[1]->Root(0), keeper);
  EXPECT_EQ(engine.FindPath("Keeper"), keeper) << "look-ups reach the survivors";

  // Destroying takes effect with the frame that follows, and only then does the survivors' scene
  // drop out of the list.
  engine.Destroy(keeper);
  engine.Frame();
  EXPECT_EQ(names(), Names{"LifeSecond"}) << "an empty survivors' scene is not listed";
  EXPECT_EQ(engine.Scenes().size(), 1u);
}

TEST_F(EngineLifecycle, InactiveObjectsWakeWhenActivated) {
  kp::Object* sleeper = engine.FindPath("B/Sleeper");
  ASSERT_NE(sleeper, nullptr);
  engine.Frame();
  // Awake and OnEnable run inside this call, for the whole subtree, so they are stamped 1 although
  // no further frame has run. Start waits for the next frame.
  sleeper->SetActive(true);
  EXPECT_LT(Find("D:Awake@1"), Find("D:OnEnable@1"));
  EXPECT_LT(Find("D:OnEnable@1"), Find("E:Awake@1")) << "parent before child";
  EXPECT_LT(Find("E:Awake@1"), Find("E:OnEnable@1"));
  engine.Frame();
  EXPECT_LT(Find("D:Start@2"), Find("D:Update@2"));
  EXPECT_LT(Find("E:Start@2"), Find("E:Update@2"));

  // OnDisable also runs inside the call, hence stamp 2, and reaches the child's recorder as well.
  sleeper->SetActive(false);
  EXPECT_GE(Find("D:OnDisable@2"), 0);
  EXPECT_GE(Find("E:OnDisable@2"), 0);
  engine.Frame();
  EXPECT_EQ(Find("D:Update@3"), -1);
  EXPECT_EQ(Find("E:LateUpdate@3"), -1);

  sleeper->SetActive(true);
  engine.Frame();
  // Reactivation sends OnEnable again at once, while updates resume only with frame 4.
  EXPECT_GE(Find("E:OnEnable@3"), 0);
  EXPECT_GE(Find("E:Update@4"), 0);
  EXPECT_EQ(CountOf("E:Awake"), 1) << "Awake and Start run once in a lifetime";
  EXPECT_EQ(CountOf("E:Start"), 1);

  // Deactivating a parent silences the child although the child stays active itself.
  engine.FindPath("B")->SetActive(false);
  // ActiveSelf is the object's own flag. ActiveInHierarchy also needs every ancestor to be active,
  // and it is what decides about updates.
  EXPECT_TRUE(engine.FindPath("B/Sleeper/SleeperChild")->ActiveSelf());
  EXPECT_FALSE(engine.FindPath("B/Sleeper/SleeperChild")->ActiveInHierarchy());
  engine.Frame();
  EXPECT_EQ(Find("E:Update@5"), -1);
}

TEST_F(EngineLifecycle, DisabledComponentsGetNoUpdates) {
  kp::Object* c = engine.FindPath("B/C");
  // The cast relies on the scene data: the second component of B/C must be the recorder labelled
  // C2.
  auto* second = static_cast<TestLifeRecorder*>(c->Components()[1].get());
  engine.Frame();
  second->SetEnabled(false);
  EXPECT_GE(Find("C2:OnDisable@1"), 0);
  EXPECT_FALSE(second->IsActiveAndEnabled());
  engine.Frame();
  EXPECT_GE(Find("C:Update@2"), 0);
  EXPECT_EQ(Find("C2:Update@2"), -1);
  EXPECT_EQ(Find("C2:FixedUpdate@2"), -1);
  EXPECT_EQ(Find("C2:LateUpdate@2"), -1);
  // Called between frames 2 and 3, so OnEnable is stamped 2 and the first new Update 3.
  second->SetEnabled(true);
  engine.Frame();
  EXPECT_GE(Find("C2:OnEnable@2"), 0);
  EXPECT_GE(Find("C2:Update@3"), 0);

  // Disabled before it ever ran: Awake yes, Start only once enabled.
  kp::Object* o = engine.CreateObject("Fresh");
  // The object is put to sleep before the recorder is added. Otherwise Awake and OnEnable would
  // run inside Add, before the label is set and the component is switched off.
  o->SetActive(false);
  auto* r = o->Add<TestLifeRecorder>();
  r->label = "F";
  r->SetEnabled(false);
  o->SetActive(true);
  engine.Frame();
  EXPECT_EQ(CountOf("F:"), 1) << "only Awake: " << Events().back();
  EXPECT_EQ(CountOf("F:Awake"), 1);
  r->SetEnabled(true);
  engine.Frame();
  // Enabling after frame 4 sends OnEnable at once. The Start held back until now comes in frame 5,
  // ahead of the first Update.
  EXPECT_LT(Find("F:OnEnable@4"), Find("F:Start@5"));
  EXPECT_LT(Find("F:Start@5"), Find("F:Update@5"));
}

TEST_F(EngineLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  engine.FindPath("A")->Add<TestLateAdder>();
  kptest::RunFrames(engine, 3);
  // Added in frame 2: Awake at once, no Update in that frame, Start before the first Update.
  EXPECT_GE(Find("Late:Awake@2"), 0);
  // The new recorder has not started yet, so even the LateUpdate phase, which comes after the
  // adding, passes it by in this frame.
  EXPECT_EQ(Find("Late:Update@2"), -1);
  EXPECT_EQ(Find("Late:LateUpdate@2"), -1);
  EXPECT_LT(Find("Late:Start@3"), Find("Late:Update@3"));
}

TEST_F(EngineLifecycle, ApplicationEventsReachAwakeComponents) {
  // No frame has run, so none of these components has had its Start. Being awake is enough to
  // receive the events.
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  engine.SendApplicationQuit();
  for (auto& l : awake) {
    EXPECT_LT(Find(l + ":Pause@0"), Find(l + ":Resume@0")) << l;
    EXPECT_GE(Find(l + ":Quit@0"), 0) << l;
  }
  EXPECT_EQ(CountOf("D:"), 0);
}

}  // namespace
