#pragma once
// Generic homing and steering movers for enemy shots: `Missile` turns its rigid body's velocity
// toward a target, `OP` turns toward its target and flies forward until it explodes, `ttt`
// steers its rigid body toward a target by force.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"

// Flies on its rigid body's velocity for `range` units, turning it toward `target` at
// `rotationRate` degrees a second at most.
class Missile : public kp::Component {
  KP_COMPONENT(Missile)
  kp::Ptr<kp::Object> target;
  float range = 20;         // flight distance left
  float rotationRate = 90;  // degrees a second at most
  void FixedUpdate() override;
  // `velocity` turned toward `toTarget` by at most `maxDegrees`, its length kept; unchanged
  // when either is (almost) zero.
  static kp::Vec2 TurnToward(kp::Vec2 velocity, kp::Vec2 toTarget, float maxDegrees);
};

// Blends its rotation toward facing `target`, flies along its own z axis and, `autoDestroyAfter`
// seconds after it is made, leaves a copy of `explosion` where it is and goes.
class OP : public kp::Component {
  KP_COMPONENT(OP)
  kp::Ptr<kp::Object> target;
  float speed = 5;
  float autoDestroyAfter = 3;
  std::string explosion;  // stored template; empty: none
  float homingSensitivity = 0.1f;
  void Awake() override;
  void Update() override;
  kp::Routine Explode();
};

// Pushes its rigid body toward `Target` at `MaxSpeed`.
class ttt : public kp::Component {
  KP_COMPONENT(ttt)
  kp::Ptr<kp::Object> Target;
  float MaxSpeed = 4;
  void Update() override;
};
