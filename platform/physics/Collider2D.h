#pragma once
// 2D collision shapes.
//
// Every enabled shape on an active object is in the physics world. Two shapes of different
// objects (and of different rigid bodies) that overlap, at least one of them a trigger, are in
// contact: when a contact begins, every component of each object gets OnTriggerEnter2D with the
// other shape, and OnTriggerExit2D when it ends. Static shapes, shapes without a rigid body and
// moving ones all make contacts with each other. Contacts are found after each physics step.
// Switching a shape off or deactivating its object ends its contacts at the next step; destroying
// it ends them at once. Every end is sent only for a contact whose begin was sent.
//
// Shapes follow their object's world position, rotation and scale; `offset` and the sizes are in
// the object's own units. Outlines and lines count as touching within about 0.01 units (circles
// with circles exactly); ray casts hit the outlines themselves.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace kp {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
  KP_COMPONENT(Collider2D)
  enum class Kind { Box, Circle, Polygon, Edge };

  bool isTrigger = true;
  Vec2 offset;

  virtual Kind ShapeKind() const = 0;
  // The first rigid body on this object or a parent, or null.
  Rigidbody2D* AttachedRigidbody() const;
  // In the physics world now: enabled, object active and a world present.
  bool InWorld() const { return inWorld_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~Collider2D() override;

 private:
  friend class PhysicsWorld2D;
  PhysicsWorld2D* world_ = nullptr;  // the world that knows this shape, while it exists
  uint32_t slot_ = 0;
  bool inWorld_ = false;
  bool warned_ = false;  // an unusable outline was reported
};

class BoxCollider2D final : public Collider2D {
  KP_COMPONENT(BoxCollider2D)
  Vec2 size{1, 1};
  Kind ShapeKind() const override { return Kind::Box; }
};

class CircleCollider2D final : public Collider2D {
  KP_COMPONENT(CircleCollider2D)
  float radius = 0.5f;  // scaled by the larger of the object's x and y scale
  Kind ShapeKind() const override { return Kind::Circle; }
};

// A closed outline, convex or not, in order.
class PolygonCollider2D final : public Collider2D {
  KP_COMPONENT(PolygonCollider2D)
  std::vector<Vec2> points;
  Kind ShapeKind() const override { return Kind::Polygon; }
};

// An open line through the points, in order; solid only along the line.
class EdgeCollider2D final : public Collider2D {
  KP_COMPONENT(EdgeCollider2D)
  std::vector<Vec2> points;
  float edgeRadius = 0;  // thickness around the line
  Kind ShapeKind() const override { return Kind::Edge; }
};

}  // namespace kp
