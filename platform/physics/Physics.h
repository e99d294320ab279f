#pragma once
// Ray casts: 2D casts against the 2D shapes (triggers included) and 3D casts for picking.

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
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

// The layers a 2D ray cast sees, by the objects' layer names ("" is the default layer).
//   LayerMask{}                      every layer but "Ignore Raycast"
//   LayerMask{"Enemy", "EnemyPlane"} only these layers
//   LayerMask::Everything()          every layer, "Ignore Raycast" included
//   LayerMask::Nothing()             no layer
class LayerMask {
 public:
  LayerMask() = default;
  LayerMask(std::initializer_list<std::string> names) : named_(true), names_(names) {}
  explicit LayerMask(std::vector<std::string> names) : named_(true), names_(std::move(names)) {}
  static LayerMask Everything() {
    LayerMask m;
    m.everything_ = true;
    return m;
  }
  static LayerMask Nothing() { return LayerMask(std::vector<std::string>{}); }

  bool Contains(const std::string& layer) const {
    if (everything_) return true;
    if (!named_) return layer != kIgnoreRaycastLayer;
    return std::find(names_.begin(), names_.end(), layer) != names_.end();
  }

 private:
  bool named_ = false;
  bool everything_ = false;
  std::vector<std::string> names_;
};

namespace Physics2D {
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The nearest shape along the ray from `origin` within `distance`, on a layer of `mask`. A shape
// that holds the origin is hit at distance 0. Triggers are hit; switched-off shapes and shapes of
// inactive objects are not. Of shapes hit at the same distance, the one that joined first wins.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                     const LayerMask& mask = {});
// Every shape along the ray, each once (where the ray first meets it), nearest first; shapes at
// the same distance in the order they joined. The first hit is the one Raycast returns.
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                     const LayerMask& mask = {});
// The same into `out` (cleared first), reusing its storage; the number of hits.
int RaycastAll(Vec2 origin, Vec2 direction, float distance, const LayerMask& mask,
               std::vector<RaycastHit2D>& out);
}  // namespace Physics2D

namespace Physics {
// The nearest 3D shape that the ray enters within `maxDistance`; false when none.
bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
}  // namespace Physics

}  // namespace kp
