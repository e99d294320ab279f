#pragma once
// What the autopilot sees of the world each frame, read as the game reads it: the plane and its
// play area from the flight controller, enemy fire and hazards by their layer "EnemyBullet",
// enemy craft by "EnemyPlane" (those the plane would ram; ground and water enemies are flown
// over), targets (enemies and standing boss parts), stars by their tag and power-ups by their
// name. A hostile shape's speed is how far it moved since the frame before.

#include <map>

#include "platform/engine/Ptr.h"
#include "platform/physics/Collider2D.h"
#include "shell/autopilot/AutopilotRules.h"

class PlaneManager;

namespace autopilot {

class SightReader {
 public:
  // The picture of this frame, relative to the main camera; false when no flight is there to
  // be seen (no plane or no camera).
  bool Read(Sight& out);
  // The main camera's position the last picture was taken from.
  kp::Vec3 Camera() const { return camera_; }

 private:
  void AddHazard(Sight& out, const kp::Collider2D& shape);

  struct Seen {
    kp::Ptr<kp::Collider2D> shape;  // null once the shape is gone: its address may be reused
    kp::Vec2 centre;
  };
  // By address, for look-ups only: nothing is decided by the order of these maps.
  std::map<const kp::Collider2D*, Seen> last_, now_;
  kp::Vec3 camera_;
};

// A shape's bounding box in world units, from its object's pose.
void ShapeBounds(const kp::Collider2D& shape, kp::Vec2& centre, kp::Vec2& half);

}  // namespace autopilot
