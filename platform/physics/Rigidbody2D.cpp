/*
 * Gathers forces between steps and turns them into velocity, then into motion of the object's
 * transform. Enabling the body joins the current physics world if there is one; disabling or
 * destroying it leaves the world it belongs to. Integrate uses up the gathered force on each call.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

#include "platform/physics/PhysicsWorld2D.h"

namespace kp {

KP_REGISTER(Rigidbody2D) {
  t.Field("bodyType", &Rigidbody2D::bodyType);
  t.Field("mass", &Rigidbody2D::mass);
  t.Field("drag", &Rigidbody2D::drag);
  t.Field("gravityScale", &Rigidbody2D::gravityScale);
  t.Field("velocity", &Rigidbody2D::velocity);
  t.Field("angularVelocity", &Rigidbody2D::angularVelocity);
}

void Rigidbody2D::AddForce(Vec2 force) { force_ = force_ + force; }

void Rigidbody2D::AddRelativeForce(Vec2 force) {
  Vec3 w = transform().Rotation() * Vec3{force.x, force.y, 0};
  AddForce({w.x, w.y});
}

void Rigidbody2D::Integrate(float dt, Vec2 gravity) {
  Vec2 force = force_;
  // Cleared before the type check, so forces added to a static or kinematic body cannot pile up
  // and act once it turns dynamic.
  force_ = {};
  if (bodyType == kStatic) return;
  if (bodyType == kDynamic) {
    Vec2 accel = gravity * gravityScale;
    if (mass > 0) accel = accel + force / mass;
    velocity = velocity + accel * dt;
    // Dividing keeps strong drag from reversing the velocity: dt 0.02 with drag 5 scales it by 1 /
    // 1.1, about 0.91.
    if (drag > 0) velocity = velocity * (1.0f / (1.0f + dt * drag));
  }
  // Stops a NaN or infinite velocity before it reaches the transform.
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) velocity = {};
  if (velocity.x != 0 || velocity.y != 0) {
    Vec3 p = transform().Position();
    transform().SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
  }
  if (angularVelocity != 0 && std::isfinite(angularVelocity))
    transform().SetRotation(
        (Quat::AngleAxis(angularVelocity * dt, {0, 0, 1}) * transform().Rotation()).Normalized());
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->Remove(*this);
}

Rigidbody2D::~Rigidbody2D() {
  if (world_) world_->Remove(*this);
}

}  // namespace kp
