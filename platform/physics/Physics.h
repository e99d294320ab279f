#pragma once
// Ray casts: 2D casts against the 2D shapes (triggers included) and 3D casts for picking.

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Camera.h"

namespace kp {

class Collider;
class Collider2D;
class Object;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null: nothing was hit
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
  Object* object() const;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Object* object() const;
};

// The layer that ray casts skip unless they name it.
inline constexpr const char* kIgnoreRaycastLayer = "Ignore Raycast";

namespace Physics2D {
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The nearest shape along the ray from `origin` (a shape that holds the origin is hit at distance
// 0). `layers`: only shapes on these layers; empty: every layer but "Ignore Raycast".
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                     const std::vector<std::string>& layers = {});
}  // namespace Physics2D

namespace Physics {
// The nearest 3D shape that the ray enters within `maxDistance`; false when none.
bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
}  // namespace Physics

}  // namespace kp
