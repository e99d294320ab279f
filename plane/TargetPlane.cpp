/*
 * Finds the plane once at start, then turns the gun a limited step toward it on each call, doing
 * nothing while either is absent.
 */
#include "plane/TargetPlane.h"

#include <cmath>

#include "plane/PlaneManager.h"

KP_REGISTER(TargetPlane) {
  t.Field("thisGun", &TargetPlane::thisGun);
  t.Field("speedOfRotation", &TargetPlane::speedOfRotation);
  t.Op("TargetAndFire", &TargetPlane::TargetAndFire);
}

void TargetPlane::Start() {
  if (!thisGun) thisGun = GetObject();
  plane_ = PlaneManager::Instance();
}

float TargetPlane::AimDegrees(kp::Vec3 gun, kp::Vec3 plane) {
  // A plane straight below gives -90 + 90 = 0, the barrel's rest direction; one directly to the
  // right gives 0 + 90 = 90.
  float dx = plane.x - gun.x, dy = plane.y - gun.y;
  // -(angle) - 90 about the back axis (-z) is angle + 90 about z.
  return std::atan2(dy, dx) * kp::kRad2Deg + 90;
}

void TargetPlane::TargetAndFire() {
  if (!thisGun || !plane_) return;
  kp::Transform& gun = thisGun->transform;
  kp::Quat target =
      kp::Quat::AngleAxis(AimDegrees(gun.Position(), plane_->transform().Position()), {0, 0, 1});
  gun.localRotation = kp::Quat::RotateTowards(gun.localRotation, target, speedOfRotation);
}
