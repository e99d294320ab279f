// 2D ray casts against the shapes, and 3D picking.
#include <gtest/gtest.h>

#include "platform/physics/Collider3D.h"
#include "platform/physics/Physics.h"
#include "tests/physics/PhysicsFixture.h"

using kp::Object;
using kp::Vec2;
using kp::Vec3;
using kp::Physics2D::Raycast;

namespace {

// Adds nothing to the shared fixture; the type gives these tests a suite name of their own.
class RaycastTest : public kptest::PhysicsTest {};

// Tests the hit before asking for its object, so a miss can be compared by name like any other
// result.
std::string HitName(const kp::RaycastHit2D& h) { return h ? h.object()->name : "(none)"; }

}  // namespace

// The edge is made first but the box is nearest, so the order of creation cannot give the right
// answer by chance.
TEST_F(RaycastTest, FindsTheNearestShapeOfEveryKind) {
  // Along +x: an edge across the ray at 6, a rotated box at 4, a circle at 8, a polygon at 10.
  Object* edge = Make("Edge", 6, 0);
  edge->Add<kp::EdgeCollider2D>()->points = {{0, -1}, {0, 1}};
  Object* box = Make("Box", 4, 0);
  box->Add<kp::BoxCollider2D>();
  box->transform.SetLocalEulerAngles({0, 0, 45});  // a corner points at the origin
  Object* circle = Make("Circle", 8, 0);
  circle->Add<kp::CircleCollider2D>();
  Object* poly = Make("Poly", 10, 0);
  poly->Add<kp::PolygonCollider2D>()->points = {{0, -1}, {1, 0}, {0, 1}};

  kp::RaycastHit2D hit = Raycast({0, 0}, {1, 0}, 100);
  ASSERT_EQ(HitName(hit), "Box");
  // Half the diagonal of a unit box is sqrt(0.5), about 0.707, so the ray enters at about 3.293.
  EXPECT_NEAR(hit.distance, 4 - std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(hit.point.x, 4 - std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(hit.point.y, 0, 1e-5f);

  struct Case {
    const char* why;
    Vec2 origin, direction;
    float distance;
    std::string expected;
    float at;
  };
  // Most origins are placed so that the shape begins 1 away: the circle's near side is at 7.5, so
  // from 6.5 a limit of 0.99 misses and 1.01 hits. From above, 5 less the radius 0.5 gives 4.5.
  // The unlimited ray starts at -1000 and meets the box's corner at 3.29289. A start inside a
  // shape counts as a hit at distance 0.
  const Case cases[] = {
      {"past the box", {5, 0}, {1, 0}, 100, "Edge", 1},
      {"an edge is hit from either side", {7, 0}, {-1, 0}, 100, "Edge", 1},
      {"past the edge", {6.5f, 0}, {1, 0}, 100, "Circle", 1},
      {"the direction need not be of length 1", {6.5f, 0}, {20, 0}, 100, "Circle", 1},
      {"a polygon", {9, 0}, {1, 0}, 100, "Poly", 1},
      {"a polygon from behind", {12, 0}, {-1, 0}, 100, "Poly", 1},
      {"down onto the circle", {8, 5}, {0, -1}, 100, "Circle", 4.5f},
      {"just short", {6.5f, 0}, {1, 0}, 0.99f, "(none)", 0},
      {"just long enough", {6.5f, 0}, {1, 0}, 1.01f, "Circle", 1},
      {"pointing away", {0, 0}, {-1, 0}, 100, "(none)", 0},
      {"passing above all", {0, 3}, {1, 0}, 100, "(none)", 0},
      {"no direction", {0, 0}, {0, 0}, 100, "(none)", 0},
      {"starting inside the circle", {8.2f, 0.1f}, {0, 1}, 100, "Circle", 0},
      {"starting inside the polygon", {10.2f, 0}, {1, 0}, 100, "Poly", 0},
      {"without a limit", {-1000, 0}, {1, 0}, kp::Physics2D::kInfinity, "Box", 1003.29289f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    kp::RaycastHit2D h = Raycast(c.origin, c.direction, c.distance);
    ASSERT_EQ(HitName(h), c.expected);
    // For a miss the expected distance in the table is only a filler, so it is not compared.
    if (h) {
      EXPECT_NEAR(h.distance, c.at, 2e-3f);
    }
  }
}

TEST_F(RaycastTest, NormalsPointBackAtTheRay) {
  // One shape on each axis, so neither ray can meet the other's target.
  Make("Box", 3, 0)->Add<kp::BoxCollider2D>();
  Make("Circle", 0, 3)->Add<kp::CircleCollider2D>();
  kp::RaycastHit2D h = Raycast({0, 0}, {1, 0}, 10);
  EXPECT_NEAR(h.normal.x, -1, 1e-5f);
  h = Raycast({0, 0}, {0, 1}, 10);
  EXPECT_NEAR(h.normal.y, -1, 1e-5f);
  // This ray starts at the box's centre, where no side is being entered, so the expected normal is
  // the reversed direction.
  h = Raycast({3, 0}, {1, 0}, 10);  // inside: the normal faces against the ray
  EXPECT_EQ(h.distance, 0);
  EXPECT_NEAR(h.normal.x, -1, 1e-5f);
}

TEST_F(RaycastTest, TriggersSolidsLayersAndSwitchedOffShapes) {
  Object* near = Make("Near", 2, 0);
  auto* nearShape = near->Add<kp::BoxCollider2D>();
  Object* far = Make("Far", 5, 0);
  // Near stays a trigger and Far is solid, so the casts below show that both sorts are hit.
  far->Add<kp::BoxCollider2D>()->isTrigger = false;
  far->layer = "Enemy";

  EXPECT_EQ(HitName(Raycast({0, 0}, {1, 0}, 10)), "Near") << "triggers are hit";
  EXPECT_EQ(HitName(Raycast({0, 0}, {1, 0}, 10, {"Enemy"})), "Far");
  // The empty name stands for the default layer, which brings Near back into view, and the nearer
  // of the two wins.
  EXPECT_EQ(HitName(Raycast({0, 0}, {1, 0}, 10, {"Enemy", ""})), "Near");
  near->layer = kp::kIgnoreRaycastLayer;
  EXPECT_EQ(HitName(Raycast({0, 0}, {1, 0}, 10)), "Far");
  EXPECT_EQ(HitName(Raycast({0, 0}, {1, 0}, 10, {kp::kIgnoreRaycastLayer})), "Near")
      << "unless it is asked for";
  // Each state is undone before the next is tried; otherwise Far could be returned for the earlier
  // reason and the check would prove nothing.
  near->layer = "";
  nearShape->SetEnabled(false);
  EXPECT_EQ(HitName(Raycast({0, 0}, {1, 0}, 10)), "Far");
  nearShape->SetEnabled(true);
  near->SetActive(false);
  EXPECT_EQ(HitName(Raycast({0, 0}, {1, 0}, 10)), "Far");
}

TEST_F(RaycastTest, SeesObjectsWhereTheyAreNow) {
  Object* o = Make("Mover", 5, 0);
  o->Add<kp::CircleCollider2D>();
  Step();
  o->transform.localPosition = {2, 0, 0};  // moved since the last step
  // No step runs between the move and the cast, so the cast itself has to pick up the new place: 2
  // less the radius 0.5 is 1.5.
  EXPECT_NEAR(Raycast({0, 0}, {1, 0}, 10).distance, 1.5f, 1e-4f);
  // Four wide around x = 2, the box reaches from 0 to 4, so the ray starts right on its side and
  // the distance is 0.
  o->Add<kp::BoxCollider2D>()->size = {4, 4};  // and a shape added since
  EXPECT_NEAR(Raycast({0, 0}, {1, 0}, 10).distance, 0, 1e-4f);
}

namespace {

// The names of every hit, nearest first.
std::string AllNames(const std::vector<kp::RaycastHit2D>& hits) {
  // Keeps the order of the hits and repeats a name when two shapes of one object are hit, so the
  // strings compared below check order and count together.
  std::string out;
  for (auto& h : hits) out += (out.empty() ? "" : " ") + h.object()->name;
  return out.empty() ? "(none)" : out;
}

}  // namespace

TEST_F(RaycastTest, LayerMasksPickTheLayersSeen) {
  // Along +x, one box per layer: the default layer at 2, then "Enemy", "EnemyPlane" and
  // "Ignore Raycast".
  const char* layers[] = {"", "Enemy", "EnemyPlane", kp::kIgnoreRaycastLayer};
  const char* names[] = {"Plain", "Goblin", "Heli", "Ghost"};
  // The boxes are centred at x = 2, 4, 6 and 8 and are 0.5 wide, so the order along the ray is the
  // order of the names.
  for (int i = 0; i < 4; ++i) {
    Object* o = Make(names[i], 2.0f + 2.0f * static_cast<float>(i), 0);
    o->layer = layers[i];
    o->Add<kp::BoxCollider2D>()->size = {0.5f, 4};
  }
  struct Case {
    const char* why;
    kp::LayerMask mask;
    std::string nearest, all;
  };
  // An empty mask is not the same as Nothing(): it sees every layer here but Ignore Raycast.
  // "Enemy" is the beginning of "EnemyPlane", so matching by prefix would wrongly add Heli to the
  // one-layer case.
  const Case cases[] = {
      {"no mask: all but Ignore Raycast", {}, "Plain", "Plain Goblin Heli"},
      {"one layer", {"Enemy"}, "Goblin", "Goblin"},
      {"two layers, listed in any order", {"EnemyPlane", "Enemy"}, "Goblin", "Goblin Heli"},
      {"the default layer by its empty name", {""}, "Plain", "Plain"},
      {"names are exact", {"Default", "enemy"}, "(none)", "(none)"},
      {"Ignore Raycast when named", {kp::kIgnoreRaycastLayer}, "Ghost", "Ghost"},
      {"everything", kp::LayerMask::Everything(), "Plain", "Plain Goblin Heli Ghost"},
      {"nothing", kp::LayerMask::Nothing(), "(none)", "(none)"},
      {"a list built at run time", kp::LayerMask(std::vector<std::string>{"EnemyPlane"}), "Heli",
       "Heli"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The single cast and the full list take the same mask and must agree on what is visible.
    EXPECT_EQ(HitName(Raycast({0, 0}, {1, 0}, 100, c.mask)), c.nearest);
    EXPECT_EQ(AllNames(kp::Physics2D::RaycastAll({0, 0}, {1, 0}, 100, c.mask)), c.all);
  }
}

TEST_F(RaycastTest, AllHitsComeNearestFirstEachShapeOnce) {
  // Made in this order, placed out of order: a long box over 3..9 holding a circle at 6, a
  // polygon at 11 and two boxes that both begin at 4.
  Object* poly = Make("Poly", 11, 0);
  poly->Add<kp::PolygonCollider2D>()->points = {{0, -1}, {1, 0}, {0, 1}};
  Object* circle = Make("Circle", 6, 0);
  circle->Add<kp::CircleCollider2D>();
  // Both ties span 4 to 5. TieA joins first, so it must be listed first, whatever the variable
  // names suggest.
  Object* tieLate = Make("TieA", 4.5f, 0);
  tieLate->Add<kp::BoxCollider2D>();
  Object* tieEarly = Make("TieB", 4.5f, 0);
  tieEarly->Add<kp::BoxCollider2D>();
  // Made last but entered first, at 6 - 3 = 3, so sorting by distance has to come before the order
  // of joining.
  Object* longBox = Make("Long", 6, 0);
  longBox->Add<kp::BoxCollider2D>()->size = {6, 1};
  auto* second = longBox->Add<kp::CircleCollider2D>();  // a second shape of the same object
  second->offset = {4, 0};                              // at 10, radius 0.5: entered at 9.5

  std::vector<kp::RaycastHit2D> hits = kp::Physics2D::RaycastAll({0, 0}, {1, 0}, 100);
  EXPECT_EQ(AllNames(hits), "Long TieA TieB Circle Long Poly")
      << "equal distances in the order the shapes joined";
  const float at[] = {3, 4, 4, 5.5f, 9.5f, 11};
  ASSERT_EQ(hits.size(), 6u);
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(hits[i].distance, at[i], 2e-3f) << i;
    EXPECT_NEAR(hits[i].point.x, at[i], 2e-3f) << i;
    EXPECT_NEAR(hits[i].normal.x, -1, 1e-3f) << i;
  }
  // Both of the long box's hits carry the same object name; only the collider tells that the later
  // one is the offset circle.
  EXPECT_EQ(hits[4].collider, second);
  kp::RaycastHit2D nearest = Raycast({0, 0}, {1, 0}, 100);
  EXPECT_EQ(nearest.collider, hits[0].collider) << "the first of all is the nearest";

  // A limit cuts the list; a ray starting inside shapes hits them at 0, then the rest.
  EXPECT_EQ(AllNames(kp::Physics2D::RaycastAll({0, 0}, {1, 0}, 4.5f)), "Long TieA TieB");
  // The start is inside Circle and the long box, both at distance 0, and Circle comes first
  // because it joined earlier. The ties end at x = 5, behind the ray.
  hits = kp::Physics2D::RaycastAll({5.8f, 0.1f}, {1, 0}, 100);
  EXPECT_EQ(AllNames(hits), "Circle Long Long Poly");
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[1].distance, 0) << "inside the long box too";
  // The centre is 10 - 5.8 = 4.2 ahead. At 0.1 off the axis half the chord is sqrt(0.25 - 0.01),
  // so the circle is entered at about 3.71.
  EXPECT_NEAR(hits[2].distance, 4.2f - std::sqrt(0.24f),
              2e-3f);  // the circle at 10, 0.1 off its axis
  EXPECT_EQ(AllNames(kp::Physics2D::RaycastAll({20, 0}, {1, 0}, 100)), "(none)");
  EXPECT_EQ(AllNames(kp::Physics2D::RaycastAll({0, 0}, {0, 0}, 100)), "(none)");

  // The storage-reusing form clears what it is given.
  std::vector<kp::RaycastHit2D> out(3);
  // The vector starts with three entries, so leftovers would show up even though this ray hits
  // nothing.
  EXPECT_EQ(kp::Physics2D::RaycastAll({0, 0}, {-1, 0}, 100, {}, out), 0);
  EXPECT_TRUE(out.empty());
  // The start at 10.7 is past the offset circle, which ends at 10.5, and before the polygon at 11,
  // leaving a single hit.
  EXPECT_EQ(kp::Physics2D::RaycastAll({10.7f, 0}, {1, 0}, 100, {}, out), 1);
  EXPECT_EQ(AllNames(out), "Poly");
}

TEST_F(RaycastTest, AllHitsSkipSwitchedOffInactiveAndDestroyedShapes) {
  Object* holder = Make("Holder", 0, 0);
  Object* child = Make("Child", 2, 0, holder);
  child->Add<kp::BoxCollider2D>();
  Object* off = Make("Off", 4, 0);
  auto* offShape = off->Add<kp::BoxCollider2D>();
  Object* gone = Make("Gone", 6, 0);
  gone->Add<kp::CircleCollider2D>();
  Make("Last", 8, 0)->Add<kp::CircleCollider2D>();
  // Casts anew on each call, so every check sees the state at that moment.
  auto all = [] { return AllNames(kp::Physics2D::RaycastAll({0, 0}, {1, 0}, 100)); };
  ASSERT_EQ(all(), "Child Off Gone Last");
  offShape->SetEnabled(false);
  holder->SetActive(false);  // the child is inactive in the hierarchy
  EXPECT_EQ(all(), "Gone Last");
  engine.Destroy(gone);
  // The destroyed object is expected to be gone once a frame has run.
  engine.Frame();
  EXPECT_EQ(all(), "Last");
  holder->SetActive(true);
  offShape->SetEnabled(true);
  // Shapes that come back take their places by distance again, not at the end of the list.
  EXPECT_EQ(all(), "Child Off Last");
}

// A plain TEST, because the fixture would bring a physics world. The 2D box lies in the ray's
// path, so only the absence of a world explains the miss.
TEST(RaycastWithoutWorld, HitsNothing) {
  kp::Engine bare;
  bare.CreateObject("Box")->Add<kp::BoxCollider2D>();
  EXPECT_FALSE(Raycast({-5, 0}, {1, 0}, 10));
  kp::RaycastHit hit;
  EXPECT_FALSE(kp::Physics::Raycast({{0, 0, -10}, {0, 0, 1}}, 35, hit));
}

// ---------------------------------------------------------------- picking

namespace {

class PickTest : public kptest::PhysicsTest {
 protected:
  Object* Box(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}) {
    Object* o = engine.CreateObject(name);
    o->transform.localPosition = at;
    o->Add<kp::BoxCollider>()->size = size;
    return o;
  }
  // Looks along +z unless told otherwise. A miss leaves the previous hit in last, so read last
  // only after a pick that returned an object's name.
  std::string Pick(Vec3 origin, float maxDistance = 35, Vec3 dir = {0, 0, 1}) {
    kp::RaycastHit hit;
    if (!kp::Physics::Raycast({origin, dir}, maxDistance, hit)) return "(none)";
    last = hit;
    return hit.object()->name;
  }
  kp::RaycastHit last;
};

}  // namespace

TEST_F(PickTest, NearestOfOverlappingBoxes) {
  Box("Back", {0, 0, 10}, {4, 4, 1});
  Box("Front", {0.5f, 0.5f, 5});
  Box("Aside", {3, 0, 0});
  // Front covers 0 to 1 in x and y, so this ray runs exactly along its edge, which still counts as
  // a hit. Its near face is at z = 4.5, 14.5 from the start.
  EXPECT_EQ(Pick({0, 0, -10}), "Front");
  EXPECT_NEAR(last.distance, 14.5f, 1e-4f);
  EXPECT_NEAR(last.point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(last.normal.z, -1, 1e-5f);
  // Back covers -2 to 2 in x and y, so it is found here but not at x = 3.
  EXPECT_EQ(Pick({-1, -1, -10}), "Back") << "beside the front box";
  EXPECT_EQ(Pick({3, 0, -10}), "Aside");
  EXPECT_EQ(Pick({9, 0, -10}), "(none)");
}

TEST_F(PickTest, DistanceLimitInactiveAndSwitchedOff) {
  Object* front = Box("Front", {0, 0, 5});
  Box("Back", {0, 0, 30});
  EXPECT_EQ(Pick({0, 0, -10}, 14.4f), "(none)") << "the front box begins at 14.5";
  EXPECT_EQ(Pick({0, 0, -10}, 14.6f), "Front");
  front->SetActive(false);
  EXPECT_EQ(Pick({0, 0, -10}), "(none)") << "the back box is beyond 35";
  // Back's near face is at 29.5, so it is 39.5 away: out of reach at 35, within reach at 40.
  EXPECT_EQ(Pick({0, 0, -10}, 40), "Back");
  front->SetActive(true);
  // Front is active again by now, so the switched-off collider alone has to hide it.
  front->Get<kp::BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Pick({0, 0, -10}, 40), "Back");
  front->Get<kp::BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(Pick({0, 0, -10}, 40), "Front");
  engine.Destroy(front);
  engine.Frame();
  EXPECT_EQ(Pick({0, 0, -10}, 40), "Back");
}

TEST_F(PickTest, ARayFromInsideABoxSkipsIt) {
  // A camera's own background box around the ray's start, a label in front of it.
  Box("Background", {0, 0, 0}, {20, 20, 20});
  Box("Label", {2, 0, 5});
  // Unlike the 2D casts, a 3D ray starting inside a box does not report it at distance 0.
  EXPECT_EQ(Pick({2, 0, -5}), "Label");
  // The label covers x from 1.5 to 2.5, so this ray passes it, and the background's far wall is
  // not reported from inside either.
  EXPECT_EQ(Pick({0, 0, -5}), "(none)");
  EXPECT_EQ(Pick({0, 0, -15}), "Background");
}

TEST_F(PickTest, BoxesFollowRotationScaleAndCenterSpheresTheirScale) {
  Object* turned = Box("Turned", {0, 0, 10}, {1, 1, 1});
  turned->transform.SetLocalEulerAngles({0, 0, 45});  // its corner now reaches x = 0.707
  EXPECT_EQ(Pick({0.65f, 0, -10}), "Turned");
  EXPECT_EQ(Pick({0.75f, 0, -10}), "(none)");
  turned->transform.localScale = {2, 2, 2};
  // At double size the corner reaches x = 1.414. The near face moves to z = 9, hence the distance
  // of 19.
  EXPECT_EQ(Pick({1.3f, 0, -10}), "Turned");
  EXPECT_NEAR(last.distance, 19, 1e-4f);
  // The scale of 2 turns the shift of -2 into -4, so the near face goes from z = 9 to 5 and the
  // distance from 19 to 15.
  turned->Get<kp::BoxCollider>()->center = {0, 0, -2};  // in its own units: 4 nearer
  EXPECT_EQ(Pick({0, 0, -10}), "Turned");
  EXPECT_NEAR(last.distance, 15, 1e-4f);

  Object* ball = engine.CreateObject("Ball");
  ball->transform.localPosition = {10, 0, 10};
  auto* sphere = ball->Add<kp::SphereCollider>();
  sphere->radius = 1;
  ball->transform.localScale = {1, 3, 1};  // radius 3
  // The ball's centre is at x = 10, so 12.5 is hit only if the radius follows the largest scale,
  // 3, and not the x scale of 1.
  EXPECT_EQ(Pick({12.5f, 0, -10}), "Ball");
  EXPECT_EQ(Pick({10, 0, -10}), "Ball");
  // The near side of the ball is at z = 10 - 3 = 7, which is 17 from the start.
  EXPECT_NEAR(last.distance, 17, 1e-4f);
  EXPECT_NEAR(last.normal.z, -1, 1e-5f);
  EXPECT_EQ(Pick({10, 0, 10}), "(none)") << "from inside";
  EXPECT_EQ(Pick({10, 0, -10}, 35, {0, 0, -1}), "(none)") << "behind the ray";
}
