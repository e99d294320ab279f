#pragma once
// 3D shapes for picking: a ray cast from a camera through a screen point finds the nearest one.
// Enabled shapes on active objects take part; they follow the object's world transform.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace kp {

class PhysicsWorld2D;

class Collider : public Component {
  KP_COMPONENT(Collider)
  // Where a ray (unit `dir`) first enters this shape within `maxDistance`: true with the distance
  // and the outward normal. A ray that starts inside the shape does not hit it.
  virtual bool RayTest(Vec3 origin, Vec3 dir, float maxDistance, float& distance,
                       Vec3& normal) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  ~Collider() override;

 private:
  friend class PhysicsWorld2D;
  PhysicsWorld2D* world_ = nullptr;
  bool inWorld_ = false;
};

class BoxCollider final : public Collider {
  KP_COMPONENT(BoxCollider)
  Vec3 center;
  Vec3 size{1, 1, 1};
  bool RayTest(Vec3 origin, Vec3 dir, float maxDistance, float& distance,
               Vec3& normal) const override;
};

class SphereCollider final : public Collider {
  KP_COMPONENT(SphereCollider)
  Vec3 center;
  float radius = 0.5f;  // scaled by the largest of the object's scales
  bool RayTest(Vec3 origin, Vec3 dir, float maxDistance, float& distance,
               Vec3& normal) const override;
};

}  // namespace kp
