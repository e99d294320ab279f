// Rigid bodies: what moves an object, and shapes carried into contact by a body.
#include <gtest/gtest.h>

#include "tests/physics/PhysicsFixture.h"

using kp::Object;
using kp::Rigidbody2D;
using kp::Vec3;
using kptest::Notes;

namespace {

// Expected values are written in terms of dt(), read from the engine's clock, so they hold for
// whatever fixed step the engine runs with.
class BodyTest : public kptest::PhysicsTest {
 protected:
  float dt() { return engine.GetClock().fixedDeltaTime; }
};

void ExpectAt(const Object* o, float x, float y) {
  Vec3 p = o->transform.Position();
  EXPECT_NEAR(p.x, x, 1e-4f);
  EXPECT_NEAR(p.y, y, 1e-4f);
}

}  // namespace

TEST_F(BodyTest, VelocityMovesDynamicAndKinematicBodies) {
  struct Case {
    int type;
    // Used as a factor on the expected travel: 1 expects the full path of (60 * dt, -30 * dt), 0
    // expects the body to stay put.
    float x;  // after 30 steps at velocity (2, -1)
  };
  const Case cases[] = {
      {Rigidbody2D::kDynamic, 1}, {Rigidbody2D::kKinematic, 1}, {Rigidbody2D::kStatic, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Object* o = Make("Body");
    o->transform.localPosition = {0, 0, 7};
    auto* b = o->Add<Rigidbody2D>();
    b->bodyType = c.type;
    b->velocity = {2, -1};
    Step(30);
    ExpectAt(o, c.x * 30 * 2 * dt(), -c.x * 30 * dt());
    EXPECT_EQ(o->transform.Position().z, 7) << "z is kept";
    engine.Destroy(o);
    Step();
  }
}

TEST_F(BodyTest, GravityAndForcesMoveOnlyDynamicBodies) {
  world->gravity = {0, -10};
  Object* falling = Make("Falling");
  auto* fb = falling->Add<Rigidbody2D>();
  fb->gravityScale = 2;
  Object* pushed = Make("Pushed");
  auto* pb = pushed->Add<Rigidbody2D>();
  pb->mass = 2;
  Object* kinematic = Make("Kinematic");
  auto* kb = kinematic->Add<Rigidbody2D>();
  kb->SetKinematic(true);
  // Set so that gravity would show if the kinematic body took it; the check at (0, 0) after two
  // steps relies on this.
  kb->gravityScale = 1;
  EXPECT_TRUE(kb->IsKinematic());

  pb->AddForce({4, 0});  // one step of 2 units/s² for a mass of 2
  kb->AddForce({4, 0});
  Step();
  // Gravity of -10 times a scale of 2 gives -20 * dt after one step. It adds up, so the second
  // step must reach -40 * dt, while the pushed body keeps its speed.
  EXPECT_NEAR(fb->velocity.y, -20 * dt(), 1e-5f);
  EXPECT_NEAR(pb->velocity.x, 2 * dt(), 1e-5f);
  EXPECT_EQ(kb->velocity.x, 0);
  Step();
  EXPECT_NEAR(pb->velocity.x, 2 * dt(), 1e-5f) << "a force lasts one step";
  EXPECT_NEAR(fb->velocity.y, -40 * dt(), 1e-5f);
  ExpectAt(kinematic, 0, 0);

  // In the object's own axes: turned a quarter to the left, its x points up.
  pushed->transform.SetLocalEulerAngles({0, 0, 90});
  // Clears the 2 * dt left in x by the first push; otherwise the check for no sideways speed would
  // fail.
  pb->velocity = {};
  pb->AddRelativeForce({4, 0});
  Step();
  EXPECT_NEAR(pb->velocity.x, 0, 1e-5f);
  EXPECT_NEAR(pb->velocity.y, 2 * dt(), 1e-5f);

  pb->velocity = {1, 0};
  pb->drag = 1;
  Step();
  // Drag divides the speed by 1 + drag * dt in each step, rather than subtracting drag * dt from
  // it.
  EXPECT_NEAR(pb->velocity.x, 1 / (1 + dt()), 1e-5f);
}

TEST_F(BodyTest, SpinTurnsTheObjectAboutZ) {
  Object* o = Make("Spinner");
  o->Add<Rigidbody2D>()->angularVelocity = 90;
  Step(60);
  EXPECT_NEAR(o->transform.EulerAngles().z, 90 * 60 * dt(), 1e-2f);
}

TEST_F(BodyTest, ABodyOnAParentMovesItsChildShapesIntoContact) {
  Object* wall = Make("Wall", 1, 0);
  wall->Add<kp::BoxCollider2D>()->size = {0.2f, 4};
  Object* ship = Make("Ship", -3, 0);
  auto* body = ship->Add<Rigidbody2D>();
  body->velocity = {6, 0};
  Object* nose = Make("Nose", 0.5f, 0, ship);
  nose->Add<kp::CircleCollider2D>()->radius = 0.25f;
  Notes all;
  // Stops at the first step that reports anything, so the position read below is the one at first
  // contact. The ship has 3.15 units to go at speed 6, about 0.53 s, and the cap of 60 steps ends
  // the loop if contact never comes.
  for (int i = 0; i < 60 && all.empty(); ++i) all = Step();
  // Both sides are told, and the notes name the child that holds the shape, not the ship that
  // holds the body.
  EXPECT_EQ(all, (Notes{"Wall>Nose", "Nose>Wall"}));
  // The nose (x = ship + 0.5, radius 0.25) reaches the wall's face at 0.9 when the ship is at 0.15.
  EXPECT_GT(ship->transform.Position().x, 0.15f - 1e-3f);
  // Contact can be noticed up to one step late, hence the extra 6 * dt of travel.
  EXPECT_LT(ship->transform.Position().x, 0.15f + 6 * dt() + 1e-3f);
}
