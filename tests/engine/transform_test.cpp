// World and local poses through parents, re-parenting, Euler angles, Slerp and LookAt.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using kp::Quat;
using kp::Vec3;

// Default tolerance for each axis of a position, a direction or an angle in degrees; the Euler
// round trip passes a wider one.
constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(Vec3 a, Vec3 b, float eps = kEps) {
  // Each axis is tested on its own. A NaN fails these comparisons, so a broken pose is reported as
  // a mismatch and does not slip through.
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

// Same rotation (q and -q are one rotation).
::testing::AssertionResult SameRotation(Quat a, Quat b) {
  // The angle is in degrees. Comparing rotations this way also accepts different Euler triples
  // that describe the same turn.
  float angle = Quat::Angle(a, b);
  if (angle < 0.01f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// Each test gets a new engine and so starts with an empty scene, which the root counts below rely
// on.
class EngineTransform : public ::testing::Test {
 protected:
  kp::Engine engine{kptest::ConfigFor(kptest::DataDir("engine"))};
};

TEST_F(EngineTransform, WorldPoseComposesThroughParents) {
  struct Case {
    Vec3 parentPos, parentEuler, parentScale, childLocal, childWorld;
  };
  // The expected values follow scale, then rotation, then translation. In the fourth case the
  // local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (2, 2, 0). The last
  // case mirrors Y with a negative scale. No scale is zero, because the way back divides by it.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
      {{5, -1, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 0}, {6, 1, 0}},
      {{0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
      {{2, 0, 0}, {0, 0, 90}, {2, 2, 2}, {1, 0, 0}, {2, 2, 0}},
      {{0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {1, 1, 5}, {2, 3, 5}},
      {{0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
      {{1, 1, 1}, {90, 0, 0}, {1, 1, 1}, {0, 1, 0}, {1, 1, 2}},
      {{0, 0, 0}, {0, 0, 180}, {1, -1, 1}, {1, 1, 0}, {-1, 1, 0}},
  };
  for (const Case& c : cases) {
    // Pairs from earlier cases stay in the scene under the same names, so the test keeps pointers
    // and does not look objects up by path.
    kp::Object* parent = engine.CreateObject("P");
    kp::Object* child = engine.CreateObject("C", parent);
    parent->transform.localPosition = c.parentPos;
    parent->transform.SetLocalEulerAngles(c.parentEuler);
    parent->transform.localScale = c.parentScale;
    child->transform.localPosition = c.childLocal;
    EXPECT_TRUE(Near(child->transform.Position(), c.childWorld));
    // An object's own origin, taken to world space, must agree with its position.
    EXPECT_TRUE(Near(child->transform.TransformPoint({}), c.childWorld));
    // Setting the world position back gives the same local position.
    child->transform.SetPosition(c.childWorld);
    EXPECT_TRUE(Near(child->transform.localPosition, c.childLocal));
    // The parent's inverse must undo the same three steps in reverse order.
    EXPECT_TRUE(Near(parent->transform.InverseTransformPoint(c.childWorld), c.childLocal));
  }
}

TEST_F(EngineTransform, RotationAndScaleThroughTwoLevels) {
  kp::Object* a = engine.CreateObject("A");
  kp::Object* b = engine.CreateObject("B", a);
  kp::Object* c = engine.CreateObject("C", b);
  a->transform.SetLocalEulerAngles({0, 0, 30});
  b->transform.SetLocalEulerAngles({0, 0, 45});
  c->transform.SetLocalEulerAngles({0, 0, 15});
  a->transform.localScale = {2, 2, 1};
  b->transform.localScale = {0.5f, 3, 1};
  // All turns are about Z, so they add up: 30 + 45 + 15 = 90.
  EXPECT_TRUE(Near(c->transform.EulerAngles(), {0, 0, 90}));
  // The scales multiply axis by axis, 2 * 0.5 and 2 * 3, although the levels are turned against
  // each other.
  EXPECT_TRUE(Near(c->transform.LossyScale(), {1, 6, 1}));
  EXPECT_TRUE(Near(c->transform.Up(), {-1, 0, 0}));
  EXPECT_TRUE(Near(c->transform.Right(), {0, 1, 0}));

  c->transform.SetRotation(Quat::Euler(0, 0, 10));
  EXPECT_TRUE(Near(c->transform.EulerAngles(), {0, 0, 10}));
  // The parents contribute 75 degrees, so the local angle is 10 - 75 = -65, reported as 295.
  EXPECT_TRUE(Near(c->transform.LocalEulerAngles(), {0, 0, 295}));

  // Translate moves along the object's own axes, or the world's.
  kp::Object* m = engine.CreateObject("M");
  m->transform.SetLocalEulerAngles({0, 0, 90});
  m->transform.Translate({1, 0, 0});
  // The object is turned by 90 degrees, so its own X axis points along world Y.
  EXPECT_TRUE(Near(m->transform.Position(), {0, 1, 0}));
  m->transform.Translate({1, 0, 0}, kp::Space::World);
  EXPECT_TRUE(Near(m->transform.Position(), {1, 1, 0}));
  m->transform.Rotate({0, 0, 45});
  EXPECT_TRUE(Near(m->transform.EulerAngles(), {0, 0, 135}));
  m->transform.RotateAround({0, 0, 0}, {0, 0, 1}, 90);
  // A quarter turn about the origin takes (1, 1, 0) to (-1, 1, 0); the object turns with it, from
  // 135 to 225 degrees.
  EXPECT_TRUE(Near(m->transform.Position(), {-1, 1, 0}));
  EXPECT_TRUE(Near(m->transform.EulerAngles(), {0, 0, 225}));
}

// A memo pass keeps each pose it worked out: the same values as without it, and nothing of it
// left once the pass is over (a parent moved between two passes moves its child).
TEST_F(EngineTransform, PosesWorkedOutInAMemoPassAreFreshInTheNext) {
  kp::Object* a = engine.CreateObject("A");
  kp::Object* b = engine.CreateObject("B", a);
  kp::Object* c = engine.CreateObject("C", b);
  a->transform.localPosition = {1, 0, 0};
  a->transform.SetLocalEulerAngles({0, 0, 90});
  b->transform.localPosition = {2, 0, 0};
  c->transform.localPosition = {0, 3, 0};
  // Worked out before any pass begins, as the value the memoized results must match. B stands at
  // (1, 2, 0), and C's local (0, 3, 0) turns to (-3, 0, 0), which gives (-2, 2, 0).
  Vec3 plain = c->transform.Position();
  {
    kp::PoseMemo memo;
    EXPECT_TRUE(Near(c->transform.Position(), plain));
    // B was already worked out on the way to C, so this also checks the pose of an ancestor within
    // the pass.
    EXPECT_TRUE(Near(b->transform.Position(), {1, 2, 0}));
    {
      kp::PoseMemo inner;  // shares the outer pass
      EXPECT_TRUE(Near(c->transform.Position(), plain));
    }
    EXPECT_TRUE(Near(c->transform.Position(), plain));
  }
  // Moved between the passes, while no memo is alive; the next pass must then see C at 10 - 3 = 7.
  a->transform.localPosition = {10, 0, 0};
  {
    kp::PoseMemo memo;
    EXPECT_TRUE(Near(c->transform.Position(), {7, 2, 0}));
  }
  // Changed and read without a memo, so the new value must show at once.
  b->transform.localPosition = {0, 0, 0};
  EXPECT_TRUE(Near(c->transform.Position(), {7, 0, 0})) << "outside a pass nothing is kept";
}

TEST_F(EngineTransform, SetParentKeepsTheWorldPoseUnlessAskedNotTo) {
  kp::Object* parent = engine.CreateObject("Parent");
  parent->transform.localPosition = {4, 0, 0};
  parent->transform.SetLocalEulerAngles({0, 0, 90});
  parent->transform.localScale = {2, 2, 2};
  kp::Object* o = engine.CreateObject("O");
  o->transform.localPosition = {1, 2, 0};
  o->transform.SetLocalEulerAngles({0, 0, 30});

  o->SetParent(parent);
  EXPECT_EQ(o->Parent(), parent);
  EXPECT_EQ(parent->Child(0), o);
  // The object has left the list of roots, which now holds only the parent.
  EXPECT_EQ(engine.ActiveScene()->RootCount(), 1);
  EXPECT_TRUE(Near(o->transform.Position(), {1, 2, 0}));
  EXPECT_TRUE(Near(o->transform.EulerAngles(), {0, 0, 30}));
  EXPECT_TRUE(Near(o->transform.LossyScale(), {1, 1, 1}));
  // To keep a world scale of 1 under a parent scaled by 2, the local scale has to become one half.
  EXPECT_TRUE(Near(o->transform.localScale, {0.5f, 0.5f, 0.5f}));

  o->SetParent(nullptr);
  EXPECT_EQ(o->Parent(), nullptr);
  EXPECT_EQ(engine.ActiveScene()->RootCount(), 2);
  EXPECT_TRUE(Near(o->transform.Position(), {1, 2, 0}));
  EXPECT_TRUE(Near(o->transform.localScale, {1, 1, 1}));

  // With false the local values are kept and the world pose changes: (1, 2, 0) is scaled to (2, 4,
  // 0), turned to (-4, 2, 0) and moved by 4 to (0, 2, 0).
  o->SetParent(parent, false);
  EXPECT_TRUE(Near(o->transform.localPosition, {1, 2, 0}));
  EXPECT_TRUE(Near(o->transform.Position(), {0, 2, 0}));
}

TEST_F(EngineTransform, SetParentRefusesToMakeALoop) {
  kp::Object* a = engine.CreateObject("A");
  kp::Object* b = engine.CreateObject("B", a);
  kp::Object* c = engine.CreateObject("C", b);
  // A is C's grandparent, so this would cut the branch off from the scene as a ring. The call is
  // refused and the tree stays as it was.
  a->SetParent(c);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(c->Parent(), b);
  EXPECT_EQ(engine.FindPath("A/B/C"), c);
  // An object as its own parent is the shortest loop and needs refusing as well.
  a->SetParent(a);
  EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(EngineTransform, SetParentFollowsActivation) {
  kp::Object* off = engine.CreateObject("Off");
  off->SetActive(false);
  kp::Object* o = engine.CreateObject("O");
  o->SetParent(off);
  // The object itself was not switched off; it is inactive only through its parent, which is why
  // leaving that parent brings it back.
  EXPECT_FALSE(o->ActiveInHierarchy());
  o->SetParent(nullptr);
  EXPECT_TRUE(o->ActiveInHierarchy());
}

TEST_F(EngineTransform, EulerAnglesStayInZeroTo360) {
  struct Case {
    Vec3 in, out;
  };
  const Case cases[] = {
      {{0, 0, -90}, {0, 0, 270}},          {{0, 0, 450}, {0, 0, 90}},    {{-30, 0, 0}, {330, 0, 0}},
      {{0, -45, 0}, {0, 315, 0}},          {{10, 20, 30}, {10, 20, 30}}, {{0, 0, 360}, {0, 0, 0}},
      {{0, 0, -0.001f}, {0, 0, 359.999f}},
  };
  for (const Case& c : cases) {
    Vec3 e = Quat::Euler(c.in).EulerAngles();
    // The comparison is of plain numbers and does not wrap, so 360 has to come back near 0 and not
    // as a value just under 360. The wider tolerance allows for the float round trip through a
    // quaternion.
    EXPECT_TRUE(Near(e, c.out, 2e-3f)) << c.in.x << " " << c.in.y << " " << c.in.z;
  }
  // Any rotation comes back as the same rotation, with every angle in [0, 360).
  for (float x : {-170.0f, -89.0f, -45.0f, 0.0f, 60.0f, 89.0f, 90.0f, 135.0f, 270.0f})
    for (float y : {-120.0f, 0.0f, 33.0f, 200.0f})
      for (float z : {-300.0f, -1.0f, 0.0f, 77.0f, 181.0f}) {
        Quat q = Quat::Euler(x, y, z);
        Vec3 e = q.EulerAngles();
        for (float v : {e.x, e.y, e.z}) {
          EXPECT_GE(v, 0.0f);
          // The upper bound is strict: adding 360 to a tiny negative float rounds to exactly 360,
          // which must not come out.
          EXPECT_LT(v, 360.0f);
        }
        // Compares rotations and not angles, because a pitch such as 135 may come back as another
        // triple. Pitches of 90 and 270 are included because yaw and roll then turn about the same
        // axis and cannot be told apart.
        EXPECT_TRUE(SameRotation(Quat::Euler(e), q)) << x << " " << y << " " << z;
      }
}

TEST_F(EngineTransform, EulerOrderIsZThenXThenY) {
  // Z first, then X, then Y, each about the fixed world axes.
  Quat q = Quat::Euler(90, 90, 0);
  // X first takes up to (0, 0, 1), and Y then takes that to (1, 0, 0). In the opposite order the
  // result would be (0, 0, 1).
  EXPECT_TRUE(Near(q * Vec3{0, 1, 0}, {1, 0, 0}));
  Quat r = Quat::Euler(0, 90, 90);
  // Z takes right to (0, 1, 0), which Y leaves alone. With Y first it would end at (0, 0, -1).
  EXPECT_TRUE(Near(r * Vec3{1, 0, 0}, {0, 1, 0}));
  // In a quaternion product the rightmost factor acts on the vector first, so Z stands last here.
  EXPECT_TRUE(SameRotation(Quat::Euler(30, 40, 50), Quat::AngleAxis(40, {0, 1, 0}) *
                                                        Quat::AngleAxis(30, {1, 0, 0}) *
                                                        Quat::AngleAxis(50, {0, 0, 1})));
}

TEST_F(EngineTransform, SlerpFollowsTheShortWay) {
  Quat a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 0, 90);
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 0, 45)));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.25f), Quat::Euler(0, 0, 22.5f)));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0), a));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 1), b));
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 2), b)) << "t is clamped";
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, -1), a));
  // The same rotation with all signs flipped. Its dot product with the start is negative, so an
  // interpolation that ignored the sign would take the long way round.
  Quat negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_TRUE(SameRotation(Quat::Slerp(a, negB, 0.5f), Quat::Euler(0, 0, 45)));
  // 350 to 10 degrees passes through 0, not 180.
  EXPECT_TRUE(SameRotation(Quat::Slerp(Quat::Euler(0, 0, 350), Quat::Euler(0, 0, 10), 0.5f), a));
  // Nearly equal rotations do not blow up.
  Quat n = Quat::Slerp(a, Quat::Euler(0, 0, 0.01f), 0.5f);
  // The result must keep unit length even where the sine that Slerp divides by is close to zero.
  EXPECT_NEAR(Quat::Dot(n, n), 1.0f, 1e-5f);
  EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 0, 10), Quat::Euler(0, 0, 70)), 60.0f, 1e-3f);
  // A turn of 200 degrees is measured the short way, 360 - 200 = 160.
  EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 0, 0), Quat::Euler(0, 0, 200)), 160.0f, 1e-3f);
  // At so small an angle the dot product rounds to 1 in float, so an arc cosine of it would give 0
  // and miss this check.
  EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 0, 0), Quat::Euler(0, 0, 0.01f)), 0.01f, 1e-4f);
  Quat q = Quat::Euler(135, 200, 77);
  EXPECT_NEAR(Quat::Angle(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f)
      << "q and -q are one rotation";
  EXPECT_NEAR(Quat::Angle(q, q), 0.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(a, b, 30), Quat::Euler(0, 0, 30)));
  // The step is a limit in degrees: 120 exceeds the 90 between the two, so the turn stops at the
  // target and does not overshoot.
  EXPECT_TRUE(SameRotation(Quat::RotateTowards(a, b, 120), b));
}

TEST_F(EngineTransform, LookAtTurnsForwardToTheTarget) {
  kp::Object* parent = engine.CreateObject("Parent");
  // A turned parent makes sure that LookAt works in world space and converts the result to a local
  // rotation.
  parent->transform.SetLocalEulerAngles({0, 0, 50});
  kp::Object* o = engine.CreateObject("Eye", parent);
  o->transform.SetPosition({1, 1, 0});
  for (Vec3 target : {Vec3{1, 1, 5}, Vec3{4, 5, 0}, Vec3{-3, 1, 2}, Vec3{1, -6, -1}}) {
    o->transform.LookAt(target);
    // The direction runs from the eye's position to the target: for (4, 5, 0) it is (3, 4, 0) / 5
    // = (0.6, 0.8, 0).
    Vec3 want = (target - Vec3{1, 1, 0}).Normalized();
    EXPECT_TRUE(Near(o->transform.Forward(), want));
    EXPECT_TRUE(Near(o->transform.Position(), {1, 1, 0}));
  }
  o->transform.LookAt({1, 1, 5});
  EXPECT_TRUE(Near(o->transform.Up(), {0, 1, 0})) << "up stays up when it can";
  // Looking straight up or at itself does not produce garbage.
  o->transform.LookAt({1, 9, 0});
  // Forward now runs along the world's up, which leaves no sideways axis to derive from the two.
  EXPECT_TRUE(Near(o->transform.Forward(), {0, 1, 0}));
  Quat before = o->transform.Rotation();
  // The target is the eye's own position, so there is no direction to turn to and the rotation has
  // to stay as it was.
  o->transform.LookAt({1, 1, 0});
  EXPECT_TRUE(SameRotation(o->transform.Rotation(), before));
}

}  // namespace
