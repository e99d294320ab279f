// Trigger contacts: which pairs touch, begin and end, and shapes leaving the world mid-contact.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/Log.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/physics/PhysicsFixture.h"

using kp::Collider2D;
using kp::Object;
using kptest::Notes;

namespace {

using Kind = Collider2D::Kind;

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Box:
      return "box";
    case Kind::Circle:
      return "circle";
    case Kind::Polygon:
      return "polygon";
    default:
      return "edge";
  }
}

// Shapes about one unit across around the object's origin. The polygon is an L (its top right
// quarter is missing) and the edge a V, so two of them 0.8 apart cross each other.
Collider2D* AddShape(Object* o, Kind k) {
  switch (k) {
    case Kind::Box:
      return o->Add<kp::BoxCollider2D>();
    case Kind::Circle:
      return o->Add<kp::CircleCollider2D>();
    case Kind::Polygon: {
      auto* p = o->Add<kp::PolygonCollider2D>();
      p->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}, {-0.5f, 0.5f}};
      return p;
    }
    default: {
      auto* e = o->Add<kp::EdgeCollider2D>();
      e->points = {{-0.5f, -0.5f}, {0, 0.5f}, {0.5f, -0.5f}};
      return e;
    }
  }
}

// How the two objects are moved: no bodies, or bodies of the given types (-1: none).
struct Bodies {
  int a, b;
  const char* name;
};

class ContactTest : public kptest::PhysicsTest {
 protected:
  void AddBody(Object* o, int type) {
    if (type >= 0) o->Add<kp::Rigidbody2D>()->bodyType = type;
  }
};

}  // namespace

// Every kind of shape touches every other, whether the objects have bodies or not, moving in and
// out of contact by their transforms.
TEST_F(ContactTest, EveryPairOfShapesBeginsAndEnds) {
  const Kind kinds[] = {Kind::Box, Kind::Circle, Kind::Polygon, Kind::Edge};
  const Bodies setups[] = {{-1, -1, "no bodies"},
                           {2, 2, "static and static"},
                           {1, 2, "kinematic and static"},
                           {1, 1, "kinematic and kinematic"},
                           {0, -1, "dynamic and none"}};
  float x = 0;
  for (Kind ka : kinds)
    for (Kind kb : kinds)
      for (const Bodies& setup : setups) {
        SCOPED_TRACE(std::string(KindName(ka)) + " with " + KindName(kb) + ", " + setup.name);
        x += 100;  // every case far from the others
        Object* a = Make("A", x, 0);
        Object* b = Make("B", x + 5, 0);
        AddShape(a, ka);
        AddShape(b, kb);
        AddBody(a, setup.a);
        AddBody(b, setup.b);
        EXPECT_EQ(Step(), Notes{});
        b->transform.localPosition = {x + 0.8f, 0, 0};
        EXPECT_EQ(Step(), (Notes{"A>B", "B>A"}));
        EXPECT_EQ(Step(30), Notes{}) << "a contact begins once";
        b->transform.localPosition = {x + 3, 0, 0};
        EXPECT_EQ(Step(), (Notes{"A<B", "B<A"}));
        engine.Destroy(a);
        engine.Destroy(b);
        Step();
      }
}

// The shapes' outlines decide, not their bounding boxes.
TEST_F(ContactTest, BoundingBoxesOverlapWithoutContact) {
  struct Case {
    const char* name;
    kp::Vec3 at;
    float degrees;
    bool touches;
  };
  const Case cases[] = {
      {"circle off the box's corner", {0.75f, 0.75f, 0}, 0, false},
      {"circle on the box's corner", {0.7f, 0.7f, 0}, 0, true},
      {"circle in the L's notch", {100.35f, 0.35f, 0}, 0, false},
      {"circle in the L's foot", {100.3f, -0.2f, 0}, 0, true},
      {"circle beside a diamond", {200.7f, 0.7f, 0}, 45, false},
      {"circle beside a square", {200.7f, 0.7f, 0}, 0, true},
  };
  Object* box = Make("Box");
  AddShape(box, Kind::Box);
  Object* l = Make("L", 100, 0);
  AddShape(l, Kind::Polygon);
  Object* turned = Make("Turned", 200, 0);
  AddShape(turned, Kind::Box);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    turned->transform.SetLocalEulerAngles({0, 0, c.degrees});
    Object* probe = Make("Probe");
    probe->transform.localPosition = c.at;
    probe->Add<kp::CircleCollider2D>()->radius = 0.3f;
    Notes got = Step();
    EXPECT_EQ(!got.empty(), c.touches);
    engine.Destroy(probe);
    Step();
  }
}

TEST_F(ContactTest, ShapesFollowOffsetRotationAndScale) {
  // A thin bar 4 long, lying along x; the probe sits 1.5 above the bar's object.
  Object* bar = Make("Bar");
  auto* box = bar->Add<kp::BoxCollider2D>();
  box->size = {4, 0.2f};
  Object* probe = Make("Probe", 0, 1.5f);
  probe->Add<kp::CircleCollider2D>()->radius = 0.2f;
  EXPECT_EQ(Step(), Notes{});

  bar->transform.SetLocalEulerAngles({0, 0, 90});  // now standing up
  EXPECT_EQ(Step(), (Notes{"Bar>Probe", "Probe>Bar"}));
  bar->transform.SetLocalEulerAngles({0, 0, 0});
  EXPECT_EQ(Step(), (Notes{"Bar<Probe", "Probe<Bar"}));

  box->offset = {0, 1.5f};  // fields changed at run time count from the next step
  EXPECT_EQ(Step(), (Notes{"Bar>Probe", "Probe>Bar"}));
  box->offset = {0, 0};
  Step();

  // Scale through a parent: the bar's half height grows from 0.1 to 1.5.
  Object* holder = Make("Holder");
  bar->SetParent(holder);
  holder->transform.localScale = {1, 15, 1};
  EXPECT_EQ(Step(), (Notes{"Bar>Probe", "Probe>Bar"}));
  // A circle's radius scales by the larger of x and y.
  holder->transform.localScale = {1, 1, 1};
  Step();
  probe->transform.localScale = {1, 8, 1};
  EXPECT_EQ(Step(), (Notes{"Bar>Probe", "Probe>Bar"}));
}

TEST_F(ContactTest, MirroredAndConcaveShapes) {
  // A mirrored L is still the L's outline, mirrored: its notch is now on the top left.
  Object* l = Make("L");
  AddShape(l, Kind::Polygon);
  l->transform.localScale = {-1, 1, 1};
  Object* probe = Make("Probe", -0.3f, 0.3f);
  probe->Add<kp::CircleCollider2D>()->radius = 0.15f;
  EXPECT_EQ(Step(), Notes{});
  probe->transform.localPosition = {0.3f, 0.3f, 0};
  EXPECT_EQ(Step(), (Notes{"L>Probe", "Probe>L"}));
}

TEST_F(ContactTest, OnlyPairsWithATriggerTouch) {
  Object* a = Make("A");
  Object* b = Make("B", 0.5f, 0);
  AddShape(a, Kind::Box)->isTrigger = false;
  Collider2D* sb = AddShape(b, Kind::Circle);
  sb->isTrigger = false;
  EXPECT_EQ(Step(), Notes{}) << "two solid shapes report nothing";
  sb->isTrigger = true;
  EXPECT_EQ(Step(), (Notes{"A>B", "B>A"}));
}

TEST_F(ContactTest, ShapesOfOneObjectOrOneBodyNeverTouch) {
  Object* a = Make("A");
  AddShape(a, Kind::Box);
  AddShape(a, Kind::Circle);
  Object* child = Make("Child", 0.2f, 0, a);
  AddShape(child, Kind::Circle);
  EXPECT_EQ(Step(), (Notes{"A>Child", "Child>A", "A>Child", "Child>A"}))
      << "without a body, a parent's shapes and a child's are separate";

  auto* body = a->Add<kp::Rigidbody2D>();
  EXPECT_EQ(Step(), (Notes{"A<Child", "Child<A", "A<Child", "Child<A"}))
      << "with a body on the parent, the child's shape is part of it";
  body->SetEnabled(false);
  EXPECT_EQ(Step().size(), 4u);
}

// Each way of leaving the world ends the contact on both sides, once, at the next step; a
// destroyed object is told before it is freed.
TEST_F(ContactTest, LeavingMidContactEndsIt) {
  struct Case {
    const char* name;
    std::function<void(Object*self, Collider2D*shape)> leave, back;
  };
  const Case cases[] = {
      {"shape switched off", [](Object*, Collider2D* s) { s->SetEnabled(false); },
       [](Object*, Collider2D* s) { s->SetEnabled(true); }},
      {"object deactivated", [](Object* o, Collider2D*) { o->SetActive(false); },
       [](Object* o, Collider2D*) { o->SetActive(true); }},
      {"parent deactivated", [](Object* o, Collider2D*) { o->Parent()->SetActive(false); },
       [](Object* o, Collider2D*) { o->Parent()->SetActive(true); }},
      {"object destroyed", [](Object* o, Collider2D*) { kp::Engine::Current().Destroy(o); },
       nullptr},
      {"parent destroyed",
       [](Object* o, Collider2D*) { kp::Engine::Current().Destroy(o->Parent()); }, nullptr},
      {"shape destroyed", [](Object*, Collider2D* s) { kp::Engine::Current().Destroy(s); },
       nullptr},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 100;
    Object* still = Make("Still", x, 0);
    AddShape(still, Kind::Circle);
    kp::Ptr<Object> parent = Make("Parent", x + 50, 0);  // far away: its shape touches nothing
    AddShape(parent.Get(), Kind::Edge);
    kp::Ptr<Object> mover = Make("Mover", -50, 0, parent.Get());
    Collider2D* shape = AddShape(mover.Get(), Kind::Polygon);
    ASSERT_EQ(Step(), (Notes{"Still>Mover", "Mover>Still"}));

    c.leave(mover.Get(), shape);
    EXPECT_EQ(Step(), (Notes{"Still<Mover", "Mover<Still"}));
    EXPECT_EQ(Step(10), Notes{});
    EXPECT_EQ(world->ContactCount(), 0);
    if (c.back) {
      c.back(mover.Get(), shape);
      EXPECT_EQ(Step(), (Notes{"Still>Mover", "Mover>Still"}));
    }
    engine.Destroy(still);
    engine.Destroy(parent.Get());
    EXPECT_EQ(Step(), c.back ? (Notes{"Still<Mover", "Mover<Still"}) : Notes{});
    EXPECT_EQ(world->ShapeCount(), 0);
  }
}

TEST_F(ContactTest, SwitchedOffAndBackInOneFrameEndsAndBeginsAgain) {
  Object* a = Make("A");
  Object* b = Make("B", 0.5f, 0);
  AddShape(a, Kind::Box);
  Collider2D* s = AddShape(b, Kind::Box);
  Step();
  s->SetEnabled(false);
  s->SetEnabled(true);
  EXPECT_EQ(Step(), (Notes{"A<B", "B<A", "A>B", "B>A"}));
}

TEST_F(ContactTest, EndIsToldBeforeThePartnerIsFreed) {
  // Switched off, then its partner destroyed in the same frame: the end arrives with the destroy.
  Object* a = Make("A");
  Object* b = Make("B", 0.5f, 0);
  AddShape(a, Kind::Box);
  Collider2D* s = AddShape(b, Kind::Box);
  Step();
  kp::Time::setTimeScale(0);  // no physics step in the coming frames
  s->SetEnabled(false);
  engine.Destroy(a);
  EXPECT_EQ(Step(), (Notes{"A<B", "B<A"}));
  kp::Time::setTimeScale(1);
  EXPECT_EQ(Step(), Notes{});
}

TEST_F(ContactTest, EndsComeBeforeBeginsInAStep) {
  Object* mover = Make("Mover");
  AddShape(mover, Kind::Circle);
  Object* left = Make("Left", 0.5f, 0);
  AddShape(left, Kind::Box);
  Object* right = Make("Right", 10.5f, 0);
  AddShape(right, Kind::Box);
  Step();
  mover->transform.localPosition = {10, 0, 0};
  EXPECT_EQ(Step(), (Notes{"Mover<Left", "Left<Mover", "Mover>Right", "Right>Mover"}));
}

TEST_F(ContactTest, EveryComponentOfBothObjectsIsTold) {
  Object* a = Make("A");
  auto* second = a->Add<kptest::ContactNotes>();
  second->notes = &notes;
  second->SetEnabled(false);  // switched-off components are told too
  Object* b = Make("B", 0.5f, 0);
  AddShape(a, Kind::Box);
  AddShape(b, Kind::Box);
  EXPECT_EQ(Step(), (Notes{"A>B", "A>B", "B>A"}));
}

TEST_F(ContactTest, ShapesOnObjectsMadeBeforeTheWorldJoin) {
  Notes seen;  // outlives the engine, whose teardown ends the contact
  kp::Engine bare;
  bare.GetClock().fixedDeltaTime = static_cast<float>(bare.Config().frameTime);
  Object* a = bare.CreateObject("A");
  a->Add<kptest::ContactNotes>()->notes = &seen;
  a->Add<kp::BoxCollider2D>();
  Object* b = bare.CreateObject("B");
  b->Add<kp::CircleCollider2D>();
  bare.Frame();  // no world: nothing happens
  EXPECT_TRUE(seen.empty());
  bare.AddModule(kp::CreatePhysicsModule(bare.Config()));
  bare.Frame();
  EXPECT_EQ(seen, Notes{"A>B"});
}

TEST_F(ContactTest, UnusableOutlinesAreReportedOnceAndTouchNothing) {
  kptest::LogCapture log;
  Object* a = Make("Crossed");
  auto* poly = a->Add<kp::PolygonCollider2D>();
  poly->points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};  // a bow tie
  Object* b = Make("Single", 0.5f, 0.5f);
  b->Add<kp::EdgeCollider2D>()->points = {{0, 0}};
  Object* probe = Make("Probe", 0.5f, 0.5f);
  AddShape(probe, Kind::Circle);
  EXPECT_EQ(Step(3), Notes{});
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(
      log.lines[0].find("PolygonCollider2D on \"Crossed\": points: the outline crosses itself"),
      std::string::npos)
      << log.lines[0];
  EXPECT_NE(log.lines[1].find("EdgeCollider2D on \"Single\": points: needs at least 2 points"),
            std::string::npos)
      << log.lines[1];
  poly->points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // mended at run time
  EXPECT_EQ(Step(), (Notes{"Crossed>Probe", "Probe>Crossed"}));
}

// Turned boxes touch by their outlines (within the 0.01 skin each), whether the second box is
// moved into place or made there and left resting.
TEST_F(ContactTest, TurnedBoxesTouchByTheirOutlines) {
  struct Case {
    const char* name;
    kp::Vec2 sizeA, sizeB;
    float degreesA, degreesB;
    kp::Vec2 at;  // of B, from A
    bool touches;
  };
  const float c30 = std::cos(kp::kPi / 6), s30 = std::sin(kp::kPi / 6);
  const Case cases[] = {
      {"a diamond's corner in a square's side", {1, 1}, {1, 1}, 0, 45, {1.2f, 0}, true},
      {"a diamond's corner short of the side", {1, 1}, {1, 1}, 0, 45, {1.25f, 0}, false},
      {"two diamonds corner to corner", {1, 1}, {1, 1}, 45, 45, {1.4f, 0}, true},
      {"two diamonds corners apart", {1, 1}, {1, 1}, 45, 45, {1.45f, 0}, false},
      {"turned side by side, skins overlapping",
       {1, 1},
       {1, 1},
       30,
       30,
       {c30 * 1.015f, s30 * 1.015f},
       true},
      {"turned side by side, skins apart",
       {1, 1},
       {1, 1},
       30,
       30,
       {c30 * 1.03f, s30 * 1.03f},
       false},
      {"two bars crossing", {4, 0.2f}, {4, 0.2f}, 0, 90, {1, 1.5f}, true},
      {"a bar's box over a small box", {4, 0.2f}, {0.2f, 0.2f}, 45, 0, {1, -1}, false},
      {"a small box on a turned bar", {4, 0.2f}, {0.2f, 0.2f}, 45, 0, {1, 1.1f}, true},
  };
  float x = 0;
  for (bool moved : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (moved ? ", moved in" : ", made in place"));
      x += 100;
      Object* a = Make("A", x, 0);
      a->transform.SetLocalEulerAngles({0, 0, c.degreesA});
      a->Add<kp::BoxCollider2D>()->size = c.sizeA;
      Object* b = Make("B", moved ? x + 20 : x + c.at.x, moved ? 0 : c.at.y);
      b->transform.SetLocalEulerAngles({0, 0, c.degreesB});
      b->Add<kp::BoxCollider2D>()->size = c.sizeB;
      if (moved) {
        Step();
        b->transform.localPosition = {x + c.at.x, c.at.y, 0};
      }
      EXPECT_EQ(Step(), c.touches ? (Notes{"A>B", "B>A"}) : Notes{});
      EXPECT_EQ(Step(5), Notes{});
      engine.Destroy(a);
      engine.Destroy(b);
      EXPECT_EQ(Step(), c.touches ? (Notes{"A<B", "B<A"}) : Notes{});
    }
}

// Two shapes left where they are keep their contact without being looked at again, until one
// of them changes: its place, its size, its trigger flag or the body it belongs to.
TEST_F(ContactTest, RestingPairsLastUntilEitherChanges) {
  struct Case {
    const char* name;
    std::function<void(Object*)> change;  // of B
  };
  const Case cases[] = {
      {"moved away", [](Object* b) { b->transform.localPosition.x += 3; }},
      {"made smaller",
       [](Object* b) {
         b->Get<kp::BoxCollider2D>()->size = {0.1f, 0.1f};
       }},
      {"shifted by its offset",
       [](Object* b) {
         b->Get<kp::BoxCollider2D>()->offset = {3, 0};
       }},
      {"turned",
       [](Object* b) {
         b->transform.SetLocalEulerAngles({0, 0, 45});
       }},
      {"made solid, the other solid too",
       [](Object* b) {
         b->Get<kp::BoxCollider2D>()->isTrigger = false;
         kp::Engine::Current().Find("A")->Get<kp::CircleCollider2D>()->isTrigger = false;
       }},
      {"joined to the other's body",
       [](Object* b) {
         Object* a = kp::Engine::Current().Find("A");
         b->SetParent(a);
         a->Add<kp::Rigidbody2D>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* a = Make("A", 0, 0);
    a->Add<kp::CircleCollider2D>();
    Object* b = Make("B", 1.4f, 0);
    auto* bs = b->Add<kp::BoxCollider2D>();
    bs->size = {2, 0.4f};  // reaches in 0.4 and out to 2.4: turned by 45 degrees it leaves
    EXPECT_EQ(Step(), (Notes{"A>B", "B>A"}));
    Object* passer = Make("Passer", 0, 5);  // passes both without disturbing them
    passer->Add<kp::CircleCollider2D>()->radius = 0.2f;
    EXPECT_EQ(Step(20), Notes{});
    passer->transform.localPosition = {-0.3f, 0, 0};
    EXPECT_EQ(Step(), (Notes{"A>Passer", "Passer>A"}));
    passer->transform.localPosition = {0, -5, 0};
    EXPECT_EQ(Step(), (Notes{"A<Passer", "Passer<A"}));
    EXPECT_EQ(world->ContactCount(), 1);
    c.change(b);
    EXPECT_EQ(Step(), (Notes{"A<B", "B<A"}));
    EXPECT_EQ(Step(5), Notes{});
    engine.Destroy(b);
    engine.Destroy(a);
    engine.Destroy(passer);
    Step();
  }
}

// A crowd of a few thousand shapes, each touching its neighbours: every contact begins once, in
// the order the shapes joined, and all of them moving a little (still touching) tells nothing.
TEST_F(ContactTest, ACrowdMovingTogetherKeepsItsContacts) {
  const int side = 40;
  std::vector<Object*> crowd;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      Object* o = Make("S" + std::to_string(crowd.size()), x * 0.9f, y * 0.9f);
      if ((x + y) % 2)
        o->Add<kp::CircleCollider2D>();
      else
        o->Add<kp::BoxCollider2D>()->size = {0.95f, 0.95f};
      crowd.push_back(o);
    }
  Notes first = Step();
  int pairs = world->ContactCount();
  EXPECT_GT(pairs, 2 * side * (side - 1));
  ASSERT_EQ(first.size(), static_cast<size_t>(2 * pairs));
  // Begins come pair by pair, ordered by the first shape to join, then by the second.
  auto index = [](const std::string& note, size_t from) {
    return std::stoi(note.substr(from + 1));
  };
  std::pair<int, int> last{-1, -1};
  for (size_t i = 0; i < first.size(); i += 2) {
    size_t mark = first[i].find('>');
    std::pair<int, int> pair{index(first[i], 0), std::stoi(first[i].substr(mark + 2))};
    if (pair.first > pair.second) std::swap(pair.first, pair.second);
    EXPECT_LE(last, pair) << first[i];
    last = pair;
  }
  for (int round = 0; round < 3; ++round) {
    for (Object* o : crowd) o->transform.localPosition.x += 0.01f;
    EXPECT_EQ(Step(), Notes{}) << "round " << round;
    EXPECT_EQ(world->ContactCount(), pairs);
  }
}

// Every kind of shape with every other, made touching and left resting: the contact begins once,
// a shape switched off ends it and back on begins it again, a destroyed one ends it.
TEST_F(ContactTest, EveryPairOfRestingShapesBeginsAndEnds) {
  const Kind kinds[] = {Kind::Box, Kind::Circle, Kind::Polygon, Kind::Edge};
  float x = 0;
  for (Kind ka : kinds)
    for (Kind kb : kinds) {
      SCOPED_TRACE(std::string(KindName(ka)) + " with " + KindName(kb));
      x += 100;
      Object* a = Make("A", x, 0);
      Object* b = Make("B", x + 0.8f, 0);
      AddShape(a, ka);
      Collider2D* sb = AddShape(b, kb);
      EXPECT_EQ(Step(), (Notes{"A>B", "B>A"}));
      EXPECT_EQ(Step(30), Notes{});
      sb->SetEnabled(false);
      EXPECT_EQ(Step(), (Notes{"A<B", "B<A"}));
      sb->SetEnabled(true);
      EXPECT_EQ(Step(), (Notes{"A>B", "B>A"}));
      engine.Destroy(a);
      EXPECT_EQ(Step(), (Notes{"A<B", "B<A"}));
      engine.Destroy(b);
      Step();
      EXPECT_EQ(world->ContactCount(), 0);
    }
}
