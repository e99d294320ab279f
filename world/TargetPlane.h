#pragma once
// An enemy gun that turns toward the player's plane, a few degrees a frame.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

class TargetPlane : public kp::Component, public RunMember {
  KP_COMPONENT(TargetPlane)
  kp::Ptr<kp::Object> thisGun;   // its own object
  float speedOfRotation = 3.0f;  // degrees a frame at most

  void Awake() override;
  void Update() override { TargetAndFire(); }
  // Turns the gun's local rotation toward the one whose downward axis points at the plane.
  void TargetAndFire();

  // The rotation whose downward axis points along (dx, dy).
  static kp::Quat Aim(float dx, float dy);

 protected:
  // The rotation the turn toward the aim starts from.
  virtual kp::Quat TurnFrom() const { return thisGun->transform.localRotation; }
};
