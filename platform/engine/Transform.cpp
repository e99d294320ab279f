/*
 * Works out world poses from local values by combining them up the parent chain, and turns world
 * values back into local ones for the setters. Only local values are the lasting state, so moving
 * a parent carries its children along. While a PoseMemo is open, WorldPose() keeps each child's
 * result, marked with the number of the pass.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/Object.h"

namespace kp {

namespace {

uint64_t openMemo = 0;  // the pass of the open PoseMemo; 0 while none is open
uint64_t lastMemo = 0;

}  // namespace

PoseMemo::PoseMemo() : outer_(openMemo) {
  // Numbers start at 1 and are not reused, so a pose kept in an earlier pass cannot match a new
  // one. A nested memo keeps the outer number, and its destructor puts the same number back.
  if (!openMemo) openMemo = ++lastMemo;
}

PoseMemo::~PoseMemo() { openMemo = outer_; }

Transform::Pose Transform::WorldPose() const {
  Object* parent = owner_->Parent();
  if (!parent) return {localPosition, localRotation, localScale};
  if (openMemo && memoPass_ == openMemo) return memo_;
  Pose p = parent->transform.WorldPose();
  Pose out;
  // The parent's scale applies first, then its rotation, then its position. With an unrotated
  // parent at x = 10 and scale 2, a local x of 1 lands at 12.
  out.position = p.position + p.rotation * Vec3::Scale(p.scale, localPosition);
  out.rotation = p.rotation * localRotation;
  out.scale = Vec3::Scale(p.scale, localScale);
  if (openMemo) memo_ = out, memoPass_ = openMemo;
  return out;
}

Vec3 Transform::Position() const { return WorldPose().position; }

void Transform::SetPosition(Vec3 world) {
  Object* parent = owner_->Parent();
  localPosition = parent ? parent->transform.InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
  Quat q = localRotation;
  // Each parent's rotation goes on the left, since quaternion order matters.
  for (Object* p = owner_->Parent(); p; p = p->Parent()) q = p->transform.localRotation * q;
  return q;
}

void Transform::SetRotation(Quat world) {
  Object* parent = owner_->Parent();
  localRotation = parent ? (parent->transform.Rotation().Inverse() * world).Normalized() : world;
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale;
  for (Object* p = owner_->Parent(); p; p = p->Parent())
    s = Vec3::Scale(p->transform.localScale, s);
  return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Pose p = WorldPose();
  return p.position + p.rotation * Vec3::Scale(p.scale, local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Pose p = WorldPose();
  Vec3 v = p.rotation.Inverse() * (world - p.position);
  // Undoes the steps of TransformPoint in reverse: 12 under a parent at 10 with scale 2 gives (12
  // - 10) / 2 = 1. An axis with zero scale has no inverse and gives 0, not infinity or NaN.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(v.x, p.scale.x), div(v.y, p.scale.y), div(v.z, p.scale.z)};
}

void Transform::Translate(Vec3 delta, Space space) {
  if (space == Space::World) {
    SetPosition(Position() + delta);
  } else {
    // delta is turned by the object's rotation but not scaled, so its length stays in world units.
    SetPosition(Position() + Rotation() * delta);
  }
}

void Transform::Rotate(Vec3 e, Space space) {
  Quat r = Quat::Euler(e);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    localRotation = (localRotation * r).Normalized();
  } else {
    SetRotation((r * Rotation()).Normalized());
  }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::AngleAxis(degrees, axis);
  SetPosition(point + q * (Position() - point));
  SetRotation((q * Rotation()).Normalized());
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 d = target - Position();
  // A target this close gives no usable direction, so the rotation stays as it was.
  if (d.Length() < 1e-6f) return;
  SetRotation(Quat::LookRotation(d, up));
}

}  // namespace kp
