/*
 * Turns the gun by a limited step each frame toward the player's plane, aiming along the offset
 * between their positions.
 */
#include "world/TargetPlane.h"

#include <cmath>

#include "plane/KobbinPlane.h"

KP_REGISTER(TargetPlane) {
  t.CheckedField("speedOfRotation", &TargetPlane::speedOfRotation,
                 [](const float& s) -> std::string { return s >= 0 ? "" : "must be 0 or more"; });
  t.Op("TargetAndFire", &TargetPlane::TargetAndFire);
}

void TargetPlane::Awake() { thisGun = GetObject(); }

kp::Quat TargetPlane::Aim(float dx, float dy) {
  // For a plane straight below, (0, -1), atan2 gives -90 degrees, the angle becomes 90 - 90 = 0
  // and the gun is left unturned.
  float degrees = std::atan2(dy, dx) * kp::kRad2Deg;
  return kp::Quat::AngleAxis(-degrees - 90, {0, 0, -1});
}

void TargetPlane::TargetAndFire() {
  KobbinPlane* plane = Peer<KobbinPlane>();
  if (!plane || !thisGun) return;
  kp::Vec3 d = plane->transform().Position() - thisGun->transform.Position();
  kp::Transform& gun = thisGun->transform;
  gun.localRotation = kp::Quat::RotateTowards(TurnFrom(), Aim(d.x, d.y), speedOfRotation);
}
