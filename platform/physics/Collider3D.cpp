/*
 * Registers the 3D picking shapes and tests rays against them. Enabling a shape lists it with the
 * current physics world, whose Raycast calls RayTest with the nearest distance so far as
 * maxDistance. RayTest reads the transform anew, so a moved object needs no update.
 */
#include "platform/physics/Collider3D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace kp {

KP_REGISTER(Collider) {}

KP_REGISTER(BoxCollider) {
  t.Base<Collider>();
  t.Field("center", &BoxCollider::center);
  t.Field("size", &BoxCollider::size);
}

KP_REGISTER(SphereCollider) {
  t.Base<Collider>();
  t.Field("center", &SphereCollider::center);
  t.Field("radius", &SphereCollider::radius);
}

void Collider::OnEnable() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

Object* RaycastHit::object() const { return collider ? collider->GetObject() : nullptr; }

bool BoxCollider::RayTest(Vec3 origin, Vec3 dir, float maxDistance, float& distance,
                          Vec3& normal) const {
  Transform::Pose p = transform().WorldPose();
  if (p.scale.x == 0 || p.scale.y == 0 || p.scale.z == 0) return false;
  // Into the box's own units; distances along the ray stay those of the world.
  Quat inv = p.rotation.Inverse();
  Vec3 lo = inv * (origin - p.position), ld = inv * dir;
  const float s[3] = {p.scale.x, p.scale.y, p.scale.z};
  float o[3] = {lo.x / s[0], lo.y / s[1], lo.z / s[2]};
  float d[3] = {ld.x / s[0], ld.y / s[1], ld.z / s[2]};
  const float c[3] = {center.x, center.y, center.z};
  const float h[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  float enter = -INFINITY, exit = INFINITY;
  int axis = -1;
  float side = 0;
  for (int k = 0; k < 3; ++k) {
    // Parallel to this pair of faces: the ray must already run between them, and dividing by d[k]
    // would be meaningless.
    if (std::fabs(d[k]) < 1e-12f) {
      if (o[k] < c[k] - h[k] || o[k] > c[k] + h[k]) return false;
      continue;
    }
    // With x scale 2, a unit box at 0 and a ray from x = -5 along +x, o is -2.5 and d is 0.5, so a
    // is 4, the world distance.
    float a = (c[k] - h[k] - o[k]) / d[k], b = (c[k] + h[k] - o[k]) / d[k];
    if (a > b) std::swap(a, b);
    // The last pair of faces entered gives the hit face; its normal points against the ray.
    if (a > enter) enter = a, axis = k, side = d[k] > 0 ? -1.0f : 1.0f;
    exit = std::min(exit, b);
  }
  // A negative enter means the start is inside the box or past it.
  if (axis < 0 || enter > exit || enter < 0 || enter > maxDistance) return false;
  // Normals divide by the scale, which keeps them perpendicular under uneven scaling and correct
  // under mirroring.
  Vec3 n{axis == 0 ? side / s[0] : 0, axis == 1 ? side / s[1] : 0, axis == 2 ? side / s[2] : 0};
  normal = (p.rotation * n).Normalized();
  distance = enter;
  return true;
}

bool SphereCollider::RayTest(Vec3 origin, Vec3 dir, float maxDistance, float& distance,
                             Vec3& normal) const {
  Transform::Pose p = transform().WorldPose();
  Vec3 c = p.position + p.rotation * Vec3::Scale(p.scale, center);
  float r = std::fabs(radius) *
            std::max({std::fabs(p.scale.x), std::fabs(p.scale.y), std::fabs(p.scale.z)});
  Vec3 oc = origin - c;
  float b = Vec3::Dot(oc, dir), k = Vec3::Dot(oc, oc) - r * r;
  if (k < 0) return false;  // starts inside
  float disc = b * b - k;
  if (disc < 0) return false;
  // The smaller root is the entry point: 5 units from the centre with r = 1, b = -5 and k = 24
  // give t = 4.
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance || r <= 0) return false;
  distance = t;
  normal = (origin + dir * t - c).Normalized();
  return true;
}

}  // namespace kp
