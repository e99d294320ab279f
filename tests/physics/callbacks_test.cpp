// Contact callbacks that change the world: switching shapes off, deactivating, destroying,
// adding shapes and loading scenes from inside OnTriggerEnter2D / OnTriggerExit2D.
#include <gtest/gtest.h>

#include <map>

#include "platform/physics/Collider3D.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/physics/PhysicsFixture.h"

using kp::Collider2D;
using kp::Object;
using kptest::Notes;

// Does one thing to the world whenever it is told a contact began (and, for some, ended).
class PhysReactor : public kp::Component {
  KP_COMPONENT(PhysReactor)
  enum Mode {
    kDeactivateOther,
    kDeactivateSelf,
    kDestroyOther,
    kDestroySelf,
    kOtherShapeOff,
    kOwnShapeOffUntilEnd,
    kAddShape,
    kDestroyOtherShape,
    // Not a reaction but their number, used to deal the modes out evenly over a crowd.
    kModes
  };
  int mode = 0;

  void OnTriggerEnter2D(Collider2D& other) override {
    kp::Engine& e = kp::Engine::Current();
    switch (mode) {
      case kDeactivateOther:
        other.object().SetActive(false);
        break;
      case kDeactivateSelf:
        object().SetActive(false);
        break;
      case kDestroyOther:
        e.Destroy(other.GetObject());
        break;
      case kDestroySelf:
        e.Destroy(GetObject());
        break;
      case kOtherShapeOff:
        other.SetEnabled(false);
        break;
      case kOwnShapeOffUntilEnd:
        // Switching the shape off ends the contact, and that end switches it on again, so the
        // object keeps flickering between touching and not touching.
        OwnShapeOn(false);
        break;
      case kAddShape:
        // A new box can begin further contacts, which would call this again; the limit of six
        // components keeps the object from growing without end.
        if (object().Components().size() < 6) object().Add<kp::BoxCollider2D>();
        break;
      case kDestroyOtherShape:
        // Destroys the collider alone. The object stays alive with its other components, unlike in
        // kDestroyOther.
        e.Destroy(&other);
        break;
    }
  }
  void OnTriggerExit2D(Collider2D&) override {
    if (mode == kOwnShapeOffUntilEnd) OwnShapeOn(true);
  }

 private:
  void OwnShapeOn(bool on) {
    // Acts on the one collider that Get() finds, which may be none if another reactor has
    // destroyed it; boxes added by kAddShape are separate shapes.
    if (auto* s = object().Get<Collider2D>()) s->SetEnabled(on);
  }
};
KP_REGISTER(PhysReactor) {}

// Loads a scene the first time it is told a contact began.
class PhysSceneLoader : public kp::Component {
  KP_COMPONENT(PhysSceneLoader)
  static inline int loads = 0;
  void OnTriggerEnter2D(Collider2D&) override {
    // The counter is static because the component itself is destroyed with its scene. The loaded
    // copy touches again, and without the count it would load the scene once more at each contact.
    if (loads++ == 0) {
      EXPECT_TRUE(kp::Engine::Current().LoadSceneNow("Field"));
    }
  }
};
KP_REGISTER(PhysSceneLoader) {}

namespace {

// Every end follows a begin of the same two objects, and (when `closed`) every begin has ended.
void ExpectBalanced(const Notes& all, bool closed) {
  // Counts open contacts per ordered pair: "O1>O2" and "O1<O2" both go to the key "O1|O2", while
  // the note taken by the other side is counted under "O2|O1". Object names must not contain '<'
  // or '>'.
  std::map<std::string, int> open;
  for (const std::string& n : all) {
    size_t at = n.find_first_of("<>");
    std::string key = n.substr(0, at) + "|" + n.substr(at + 1);
    if (n[at] == '>') {
      ++open[key];
    } else {
      EXPECT_GT(open[key], 0) << "an end without a begin: " << n;
      --open[key];
    }
  }
  // In the middle of a run contacts may rightly still be open, so unfinished begins count as
  // errors only when the caller says that all is over.
  if (!closed) return;
  for (auto& [key, count] : open) EXPECT_EQ(count, 0) << "still open: " << key;
}

class CallbackTest : public kptest::PhysicsTest {};

}  // namespace

TEST_F(CallbackTest, ReactionsInsideCallbacksKeepContactsConsistent) {
  // Weak pointers, because some reactions destroy objects; an entry then turns null and is skipped
  // below.
  std::vector<kp::Ptr<Object>> crowd;
  for (int i = 0; i < 3 * PhysReactor::kModes; ++i) {
    // Five places from x = 0 to 0.4 for 24 circles of radius 1, three per reaction, so all of them
    // overlap from the first step.
    Object* o = Make("O" + std::to_string(i), 0.1f * static_cast<float>(i % 5), 0);
    o->Add<kp::CircleCollider2D>()->radius = 1;
    o->Add<PhysReactor>()->mode = i % PhysReactor::kModes;
    crowd.emplace_back(o);
  }
  Notes all;
  for (int step = 0; step < 40; ++step) {
    Notes got = Step();
    all.insert(all.end(), got.begin(), got.end());
    // The whole history is checked each time and not just this step's notes, since an end can come
    // many steps after its begin.
    ExpectBalanced(all, false);
    // Without this the crowd would soon be switched off and the contacts would dry up. It happens
    // after steps 2, 5, 8 and so on, so changes also pile up for a few steps in between.
    if (step % 3 == 2)  // bring back what was switched off
      for (auto& o : crowd)
        if (o) {
          o->SetActive(true);
          for (auto& c : o->Components())
            if (auto* s = dynamic_cast<Collider2D*>(c.get())) s->SetEnabled(true);
        }
  }
  // Shows that the run was busy; balanced notes would prove little if hardly any contact had
  // begun.
  EXPECT_GT(all.size(), 100u);
  for (auto& o : crowd)
    if (o) engine.Destroy(o.Get());
  // One more step delivers the ends of the contacts that the destroyed objects still had open;
  // only then must each pair be closed and the world empty.
  Notes last = Step();
  all.insert(all.end(), last.begin(), last.end());
  ExpectBalanced(all, true);
  EXPECT_EQ(world->ShapeCount(), 0);
  EXPECT_EQ(world->ContactCount(), 0);
}

// Two objects that each deactivate themselves and the other on contact, as a hit that removes
// both the bullet and its target does.
TEST_F(CallbackTest, BothSidesDeactivateEachOther) {
  Object* a = Make("Bullet");
  Object* b = Make("Target", 0.5f, 0);
  for (Object* o : {a, b}) {
    o->Add<kp::BoxCollider2D>();
    // Two reactors on each object: the first switches the other side off, the second its own, so
    // both are inactive before the second side has been told of the contact.
    o->Add<PhysReactor>()->mode = PhysReactor::kDeactivateOther;
    o->Add<PhysReactor>()->mode = PhysReactor::kDeactivateSelf;
  }
  EXPECT_EQ(Step(), (Notes{"Bullet>Target", "Target>Bullet"}))
      << "a begin goes to both sides even when the first deactivates the second";
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  // The ends come with the following step and reach both objects although neither is active any
  // more.
  EXPECT_EQ(Step(), (Notes{"Bullet<Target", "Target<Bullet"}));
}

TEST(PhysicsScene, ShapesFromContentAndASceneLoadedFromACallback) {
  kptest::ScratchContent dir("physics-scene");
  dir.Write("build.json", R"({"scenes": ["Field"]})");
  dir.Write("scenes/Field.json", R"({"objects": [
    {"name": "Box", "position": [0, 0, 0], "components": [
      {"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0], "isTrigger": false},
      {"type": "Rigidbody2D", "bodyType": 1, "gravityScale": 0.5, "mass": 2, "drag": 0.1,
       "velocity": [1, 2], "angularVelocity": 3},
      {"type": "PhysSceneLoader"}]},
    {"name": "Circle", "position": [2, 0, 0], "components": [
      {"type": "CircleCollider2D", "radius": 0.75, "offset": [-0.5, 0]}]},
    {"name": "Poly", "position": [0, 5, 0], "components": [
      {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}]},
    {"name": "Edge", "position": [0, 5, 0], "components": [
      {"type": "EdgeCollider2D", "points": [[-1, 0.5], [1, 0.5]], "edgeRadius": 0.1}]},
    {"name": "Pick", "components": [
      {"type": "BoxCollider", "center": [0, 0, 5], "size": [1, 2, 3]},
      {"type": "SphereCollider", "center": [1, 1, 1], "radius": 2}]}
  ]})");
  kp::Engine engine(kptest::ConfigFor(dir.Dir()));
  // This test builds its own engine instead of using the fixture, so it sets the physics step to
  // the frame time itself; each Frame() below then runs one step.
  engine.GetClock().fixedDeltaTime = static_cast<float>(engine.Config().frameTime);
  engine.AddModule(kp::CreatePhysicsModule(engine.Config()));
  ASSERT_TRUE(engine.LoadSceneNow("Field"));

  // The values are those written in the scene text above and differ from one another, so a field
  // left unread or mixed up with another would show.
  auto* box = engine.Find("Box")->Get<kp::BoxCollider2D>();
  EXPECT_EQ(box->size, (kp::Vec2{2, 1}));
  EXPECT_EQ(box->offset, (kp::Vec2{0.5f, 0}));
  EXPECT_FALSE(box->isTrigger);
  auto* body = engine.Find("Box")->Get<kp::Rigidbody2D>();
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_EQ(body->gravityScale, 0.5f);
  EXPECT_EQ(body->mass, 2.0f);
  EXPECT_EQ(body->drag, 0.1f);
  EXPECT_EQ(body->velocity, (kp::Vec2{1, 2}));
  EXPECT_EQ(body->angularVelocity, 3.0f);
  EXPECT_EQ(engine.Find("Circle")->Get<kp::CircleCollider2D>()->radius, 0.75f);
  EXPECT_EQ(engine.Find("Poly")->Get<kp::PolygonCollider2D>()->points.size(), 3u);
  EXPECT_EQ(engine.Find("Edge")->Get<kp::EdgeCollider2D>()->edgeRadius, 0.1f);
  EXPECT_EQ(engine.Find("Pick")->Get<kp::BoxCollider>()->size, (kp::Vec3{1, 2, 3}));
  EXPECT_EQ(engine.Find("Pick")->Get<kp::SphereCollider>()->center, (kp::Vec3{1, 1, 1}));

  // The box and the circle touch: the box's loader replaces the whole scene from inside the
  // callback; the fresh copies touch again at the next step.
  PhysSceneLoader::loads = 0;
  // The box covers x from -0.5 to 1.5 and the circle, centred at 1.5 with radius 0.75, starts at
  // 0.75, so they overlap. The weak pointer turns null once the old scene's circle is gone.
  kp::Ptr<Object> first = engine.Find("Circle");
  engine.Frame();
  EXPECT_EQ(PhysSceneLoader::loads, 1);
  EXPECT_FALSE(first);
  engine.Frame();
  // The reloaded loader was told of its own contact and counted it, but did not load again.
  EXPECT_EQ(PhysSceneLoader::loads, 2);
  ASSERT_NE(engine.Find("Circle"), nullptr);
  // The edge runs at y = 5.5 through the triangle with corners (0, 5), (1, 5) and (0, 6), which
  // makes the second contact.
  EXPECT_EQ(engine.Module<kp::PhysicsWorld2D>()->ContactCount(), 2)
      << "box with circle, polygon with edge";
}
