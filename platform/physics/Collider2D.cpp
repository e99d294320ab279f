/*
 * Registers the fields of the 2D shapes and passes their life cycle on to the physics world.
 * Enabling looks up the current world; the later steps use the one remembered in world_, which
 * Remove leaves set.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace kp {

KP_REGISTER(Collider2D) {
  t.Field("isTrigger", &Collider2D::isTrigger);
  t.Field("offset", &Collider2D::offset);
}

KP_REGISTER(BoxCollider2D) {
  t.Base<Collider2D>();
  t.Field("size", &BoxCollider2D::size);
}

KP_REGISTER(CircleCollider2D) {
  t.Base<Collider2D>();
  t.Field("radius", &CircleCollider2D::radius);
}

KP_REGISTER(PolygonCollider2D) {
  t.Base<Collider2D>();
  t.Field("points", &PolygonCollider2D::points);
}

KP_REGISTER(EdgeCollider2D) {
  t.Base<Collider2D>();
  t.Field("points", &EdgeCollider2D::points);
  t.Field("edgeRadius", &EdgeCollider2D::edgeRadius);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  return GetObject() ? GetObject()->GetInParent<Rigidbody2D>() : nullptr;
}

void Collider2D::OnEnable() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->Add(*this);
}

void Collider2D::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Collider2D::OnDestroy() {
  // Also sends the exits that an earlier OnDisable left queued.
  if (world_) world_->Forget(*this);
}

Collider2D::~Collider2D() {
  // Drop discards queued exits without callbacks, as the derived shape is already gone here.
  if (world_) world_->Drop(*this);
}

}  // namespace kp
