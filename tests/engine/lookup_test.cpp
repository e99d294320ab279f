// Finding objects and components: by name, path, tag, index, type; scene singletons.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Singleton.h"
#include "tests/engine/EngineTestSupport.h"

// Checks how objects, components and scene singletons are looked up, and above all when an
// inactive object counts. The fixture builds a small tree in which the name Pilot occurs three
// times and one branch is switched off; each TestMarker there has its own id, so a wrong match
// shows as a wrong number. Engine-wide searches by name, tag and type skip inactive objects by
// default, while paths see them. The singleton tests add their own TestManager components, because
// the shared instance must start out empty and be dropped with its component or its engine.
class TestMarker : public kp::Component {
  KP_COMPONENT(TestMarker)
  int id = 0;
};
KP_REGISTER(TestMarker) {}

class TestManager : public kp::Component, public kp::SceneSingleton<TestManager> {
  KP_COMPONENT(TestManager)
  int id = 0;
};
KP_REGISTER(TestManager) {}

namespace {

// Rig
//   Camera (tag MainCamera)
//   Crew
//     Pilot (TestMarker 1)
//     Gunner (inactive, TestMarker 2, tag MainCamera)
//       Pilot (TestMarker 3)
// Second
//   Pilot (TestMarker 4)
class EngineLookup : public ::testing::Test {
 protected:
  // Creation order matters: it fixes the sibling indexes and decides which of several matches
  // comes first in tree order.
  void SetUp() override {
    rig = engine.CreateObject("Rig");
    camera = engine.CreateObject("Camera", rig);
    camera->tag = "MainCamera";
    crew = engine.CreateObject("Crew", rig);
    pilot = engine.CreateObject("Pilot", crew);
    pilot->Add<TestMarker>()->id = 1;
    gunner = engine.CreateObject("Gunner", crew);
    gunner->Add<TestMarker>()->id = 2;
    gunner->tag = "MainCamera";
    hidden = engine.CreateObject("Pilot", gunner);
    hidden->Add<TestMarker>()->id = 3;
    // Only Gunner's own switch is turned off. The Pilot below it is inactive through its parent
    // alone, so switching Gunner on brings both back.
    gunner->SetActive(false);
    second = engine.CreateObject("Second");
    engine.CreateObject("Pilot", second)->Add<TestMarker>()->id = 4;
  }
  kp::Engine engine{kptest::ConfigFor(kptest::DataDir("engine"))};
  kp::Object *rig, *camera, *crew, *pilot, *gunner, *hidden, *second;
};

TEST_F(EngineLookup, FindByNameSeesActiveObjectsOnly) {
  EXPECT_EQ(engine.Find("Pilot"), pilot) << "first in tree order";
  EXPECT_EQ(engine.Find("Gunner"), nullptr);
  EXPECT_EQ(engine.Find("Nobody"), nullptr);
  pilot->SetActive(false);
  // With the first Pilot off, the one under Gunner is still hidden by its parent, so the search
  // goes on to Second.
  EXPECT_EQ(engine.Find("Pilot")->Parent(), second);
  gunner->SetActive(true);
  EXPECT_EQ(engine.Find("Pilot"), hidden);
  EXPECT_EQ(engine.Find("Gunner"), gunner);
}

TEST_F(EngineLookup, PathsCountInactiveObjects) {
  EXPECT_EQ(engine.FindPath("Rig/Crew/Gunner/Pilot"), hidden);
  EXPECT_EQ(engine.FindPath("Rig"), rig);
  EXPECT_EQ(engine.FindPath("Second/Pilot")->Get<TestMarker>()->id, 4);
  EXPECT_EQ(engine.FindPath("Rig/Nope"), nullptr);
  EXPECT_EQ(engine.FindPath("Crew"), nullptr) << "paths start at a root";
  EXPECT_EQ(engine.ActiveScene()->FindPath("Rig/Camera"), camera);
  EXPECT_EQ(rig->Find("Crew/Pilot"), pilot);
  EXPECT_EQ(crew->Find("Gunner/Pilot"), hidden);
  // Each ".." climbs one level: from the hidden Pilot to Gunner, then to Crew, whose child Pilot
  // is the active one.
  EXPECT_EQ(hidden->Find("../../Pilot"), pilot);
  EXPECT_EQ(rig->Find(""), rig);
  EXPECT_EQ(rig->Find("Crew//Pilot"), pilot);
  EXPECT_EQ(pilot->Path(), "Rig/Crew/Pilot");
  EXPECT_EQ(hidden->Path(), "Rig/Crew/Gunner/Pilot");
}

TEST_F(EngineLookup, ChildrenByIndexAndSiblingIndex) {
  EXPECT_EQ(rig->ChildCount(), 2);
  EXPECT_EQ(rig->Child(0), camera);
  EXPECT_EQ(rig->Child(1), crew);
  EXPECT_EQ(rig->Child(2), nullptr);
  EXPECT_EQ(rig->Child(-1), nullptr);
  EXPECT_EQ(crew->SiblingIndex(), 1);
  EXPECT_EQ(second->SiblingIndex(), 1) << "roots count in their scene";
  EXPECT_EQ(pilot->Parent(), crew);
  EXPECT_EQ(rig->Parent(), nullptr);
}

TEST_F(EngineLookup, ByTag) {
  EXPECT_EQ(engine.FindWithTag("MainCamera"), camera);
  EXPECT_EQ(engine.FindAllWithTag("MainCamera"), (std::vector<kp::Object*>{camera}))
      << "inactive objects are left out";
  gunner->SetActive(true);
  EXPECT_EQ(engine.FindAllWithTag("MainCamera"), (std::vector<kp::Object*>{camera, gunner}));
  EXPECT_EQ(engine.FindWithTag("Untagged"), nullptr);
}

TEST_F(EngineLookup, ComponentsOnObjectsChildrenAndScene) {
  EXPECT_EQ(rig->Get<TestMarker>(), nullptr);
  EXPECT_EQ(rig->GetInChildren<TestMarker>()->id, 1);
  EXPECT_EQ(gunner->GetInChildren<TestMarker>(), nullptr) << "inactive: nothing by default";
  // The search starts with the object itself, so Gunner's own marker 2 comes before marker 3 on
  // its child.
  EXPECT_EQ(gunner->GetInChildren<TestMarker>(true)->id, 2);
  std::vector<TestMarker*> all;
  rig->GetAllInChildren(all);
  ASSERT_EQ(all.size(), 1u);
  // Emptied so that the next size counts the second call alone: markers 1, 2 and 3, with 4 outside
  // Rig.
  all.clear();
  rig->GetAllInChildren(all, true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2]->id, 3);
  // The upward search also starts at the object itself, and finds marker 3 although the object is
  // inactive.
  EXPECT_EQ(hidden->GetInParent<TestMarker>()->id, 3);
  EXPECT_EQ(camera->GetInParent<TestMarker>(), nullptr);
  EXPECT_EQ(engine.FindComponent<TestMarker>()->id, 1);
  pilot->SetActive(false);
  EXPECT_EQ(engine.FindComponent<TestMarker>()->id, 4);
  EXPECT_EQ(engine.FindComponent<TestMarker>(true)->id, 1);
  EXPECT_EQ(engine.FindComponent<TestManager>(true), nullptr);
}

TEST_F(EngineLookup, SceneSingletonCachesUntilDestroyed) {
  // This empty answer must not be remembered, or the component added next would never be found.
  EXPECT_EQ(TestManager::Instance(), nullptr);
  auto* first = engine.CreateObject("Manager")->Add<TestManager>();
  first->id = 1;
  auto* second = engine.CreateObject("Other")->Add<TestManager>();
  second->id = 2;
  ASSERT_EQ(TestManager::Instance(), first);
  engine.Destroy(second->GetObject());
  // Destroy is followed by a frame before the result is checked, which gives the removal time to
  // happen.
  engine.Frame();
  EXPECT_EQ(TestManager::Instance(), first);
  engine.Destroy(first->GetObject());
  engine.Frame();
  EXPECT_EQ(TestManager::Instance(), nullptr) << "the cache is dropped with the component";
  auto* third = engine.CreateObject("Manager")->Add<TestManager>();
  third->GetObject()->SetActive(false);
  EXPECT_EQ(TestManager::Instance(), third) << "found while inactive too";
}

TEST_F(EngineLookup, SingletonDoesNotOutliveItsEngine) {
  {
    // The fixture's engine is alive as well but has no TestManager, so a non-null answer after
    // this scope could only be a stale pointer.
    kp::Engine inner(kptest::ConfigFor(kptest::DataDir("engine")));
    inner.CreateObject("M")->Add<TestManager>()->id = 7;
    ASSERT_EQ(TestManager::Instance()->id, 7);
  }
  EXPECT_EQ(TestManager::Instance(), nullptr);
}

}  // namespace
