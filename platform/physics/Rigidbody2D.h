#pragma once
// A 2D rigid body. Objects are usually moved by setting their transforms; a body only moves its
// object when it has a velocity: a dynamic body (bodyType 0) integrates gravity × gravityScale
// and the forces added since the last step, a kinematic one (1) just follows its velocity, a
// static one (2) never moves. The new position (and rotation about z) is written to the
// object's transform every physics step, before contacts are found.
// Shapes on the body's object and its children belong to the body: they never touch each other.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace kp {

class PhysicsWorld2D;

class Rigidbody2D : public Component {
  KP_COMPONENT(Rigidbody2D)
  enum BodyType { kDynamic = 0, kKinematic = 1, kStatic = 2 };

  int bodyType = kDynamic;
  float mass = 1;
  float drag = 0;             // linear damping per second
  float gravityScale = 0;     // multiplies the world's gravity
  Vec2 velocity;              // world units per second
  float angularVelocity = 0;  // degrees per second about z

  bool IsKinematic() const { return bodyType == kKinematic; }
  void SetKinematic(bool kinematic) { bodyType = kinematic ? kKinematic : kDynamic; }

  // Pushes the body until the next step (dynamic bodies only); force in world axes.
  void AddForce(Vec2 force);
  // The same with the force given in the object's own axes (its rotation about z).
  void AddRelativeForce(Vec2 force);

  // In the physics world now: enabled, object active and a world present.
  bool InWorld() const { return inWorld_; }

  // Advances velocity and position by one step; used by the physics world.
  void Integrate(float dt, Vec2 gravity);

  void OnEnable() override;
  void OnDisable() override;
  ~Rigidbody2D() override;

 private:
  friend class PhysicsWorld2D;
  Vec2 force_;
  PhysicsWorld2D* world_ = nullptr;
  bool inWorld_ = false;
};

}  // namespace kp
