// A look-up by name or path that finds nothing, made by a component's code, is logged once per
// path and caller type, naming the scene, the path and the caller; found objects and objects
// that are only switched off are not reported.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

// Runs components that look up present and absent objects, and compares the captured log with the
// exact lines expected. A Seeker repeats its look-up in each Update, or makes it once when a
// message or a routine calls Look, so the tests can tell one report from one per frame. World
// supplies a fresh engine with the Hangar scene and a log capture; Add hangs a Seeker below an
// object of that scene, and the frames run afterwards trigger the look-ups. OtherSeeker differs
// from its base in type alone, which is what separates the two callers in the log.
enum class How { ByName, ByPath, Below };

// Looks its path up every frame.
class Seeker : public kp::Component {
  KP_COMPONENT(Seeker)
  How how = How::ByName;
  std::string path;
  kp::Object* found = nullptr;
  bool everyFrame = true;
  void Update() override {
    if (everyFrame) Look();
  }
  void Look() {
    kp::Engine& e = kp::Engine::Current();
    // The last branch takes whatever is neither ByName nor ByPath, so a new kind of look-up needs
    // its own test here. Below is relative to the Seeker's own object, not to a root.
    found = how == How::ByName   ? e.Find(path)
            : how == How::ByPath ? e.FindPath(path)
                                 : GetObject()->Find(path);
  }
  kp::Routine LookLater() {
    // The wait puts Look into the next frame, where the engine resumes the routine, instead of
    // inside the StartRoutine call.
    co_await kp::NextFrame();
    Look();
  }
};

// Registering the operation by name is what lets SendMessage("Look") reach it.
KP_REGISTER(Seeker) { t.Op("Look", &Seeker::Look); }

class OtherSeeker : public Seeker {
  KP_COMPONENT(OtherSeeker)
};

KP_REGISTER(OtherSeeker) {}

struct World {
  kp::Engine engine{kptest::ConfigFor(kptest::DataDir("needs"))};
  // Declared after the engine but in place before the constructor body loads the scene, so a line
  // logged during loading would also land here and upset the exact comparisons.
  kptest::LogCapture log;
  World() {
    std::string error;
    EXPECT_TRUE(engine.LoadSceneNow("Hangar", &error)) << error;
  }
  template <class T = Seeker>
  T* Add(How how, std::string path, const char* on = "Plane") {
    // The result is used unchecked: "on" must be a path that exists in the scene. The look-up is
    // made outside a component, so it adds nothing to the log.
    kp::Object* o = engine.FindPath(on);
    T* s = o->AddChild(std::make_unique<kp::Object>("Seeker"))->Add<T>();
    // Both settings are in place before the test runs a frame, so the first Update already looks
    // for the right thing.
    s->how = how;
    s->path = std::move(path);
    return s;
  }
};

TEST(MissingLookup, EachKindOfLookUpLogsOnceWhatItMisses) {
  struct Case {
    How how;
    const char* path;
    std::string line;  // empty: found, nothing logged
  } cases[] = {
      {How::ByName, "Bounds", ""},
      {How::ByName, "Limits", R"(warning: Hangar: no object "Limits" (looked up by Seeker))"},
      {How::ByPath, "Plane/Body/Sprite", ""},
      {How::ByPath, "Plane/Body/Sprit",
       R"(warning: Hangar: no object "Plane/Body/Sprit" (looked up by Seeker))"},
      {How::Below, "../Body/Sprite", ""},
      {How::Below, "../Hull",
       R"(warning: Hangar: no object "../Hull" under "Plane/Seeker" (looked up by Seeker))"},
  };
  for (const Case& c : cases) {
    // A new World for each case keeps an earlier report from silencing a later one.
    World w;
    Seeker* s = w.Add(c.how, c.path);
    kptest::RunFrames(w.engine, 5);
    EXPECT_EQ(s->found != nullptr, c.line.empty()) << c.path;
    std::vector<std::string> expected;
    if (!c.line.empty()) expected.push_back(c.line);
    EXPECT_EQ(w.log.lines, expected) << c.path;
  }
}

TEST(MissingLookup, OnceForEachPathAndCallerType) {
  World w;
  w.Add(How::ByName, "Limits");
  w.Add(How::ByName, "Limits", "Bounds");  // the same type again: no second line
  w.Add(How::ByName, "Wings");
  w.Add<OtherSeeker>(How::ByName, "Limits");
  // Four components over three frames miss twelve times, yet only three different pairs of path
  // and type remain.
  kptest::RunFrames(w.engine, 3);
  EXPECT_EQ(w.log.lines, (std::vector<std::string>{
                             R"(warning: Hangar: no object "Limits" (looked up by Seeker))",
                             R"(warning: Hangar: no object "Wings" (looked up by Seeker))",
                             R"(warning: Hangar: no object "Limits" (looked up by OtherSeeker))",
                         }));
}

TEST(MissingLookup, SwitchedOffObjectsAndLookUpsOutsideComponentsAreNotReported) {
  World w;
  w.engine.FindPath("Bounds")->SetActive(false);
  Seeker* s = w.Add(How::ByName, "Bounds");
  kptest::RunFrames(w.engine, 2);
  EXPECT_EQ(s->found, nullptr) << "a find by name passes over inactive objects";
  // These two misses come from the test body, with no component to name, so they stay silent.
  EXPECT_EQ(w.engine.Find("Nowhere"), nullptr);
  EXPECT_EQ(w.engine.FindPath("Plane/Nowhere"), nullptr);
  EXPECT_EQ(w.log.lines, std::vector<std::string>{});
}

// Operations reached by messages and routines name their component too.
TEST(MissingLookup, MessagesAndRoutinesNameTheirComponent) {
  World w;
  Seeker* byMessage = w.Add(How::ByName, "Limits");
  Seeker* byRoutine = w.Add<OtherSeeker>(How::ByName, "Limits");
  // With the look-up in Update turned off, the message and the routine are the only ways left to
  // reach Look.
  byMessage->everyFrame = byRoutine->everyFrame = false;
  byMessage->GetObject()->SendMessage("Look");
  byRoutine->StartRoutine(byRoutine->LookLater());
  kptest::RunFrames(w.engine, 2);
  EXPECT_EQ(w.log.lines, (std::vector<std::string>{
                             R"(warning: Hangar: no object "Limits" (looked up by Seeker))",
                             R"(warning: Hangar: no object "Limits" (looked up by OtherSeeker))",
                         }));
}

// A fresh engine reports again what an earlier one did.
TEST(MissingLookup, EachEngineStartsAfresh) {
  // If the memory of reported paths outlived its engine, the second run would log nothing.
  for (int run = 0; run < 2; ++run) {
    World w;
    w.Add(How::ByName, "Limits");
    kptest::RunFrames(w.engine, 2);
    EXPECT_EQ(w.log.lines.size(), 1u) << "run " << run;
  }
}

}  // namespace
