#pragma once
// An enemy gun that turns toward the player's plane by at most `speedOfRotation` degrees a
// frame.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class PlaneManager;

class TargetPlane : public kp::Component {
  KP_COMPONENT(TargetPlane)
  kp::Ptr<kp::Object> thisGun;  // its own object unless set
  float speedOfRotation = 3.0f;

  void Start() override;
  void Update() override { TargetAndFire(); }
  void TargetAndFire();
  // The turn about z that points a gun's barrel (its -y side) from `gun` at `plane`, in degrees.
  static float AimDegrees(kp::Vec3 gun, kp::Vec3 plane);

 private:
  kp::Ptr<PlaneManager> plane_;
};
