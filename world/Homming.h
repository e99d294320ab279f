#pragma once
// A homing rocket: it turns toward the player's plane a few degrees a frame and flies along its
// own downward axis. Its clips may start `AutoDestruct` (it blows up by itself 2.5 s later) and
// `HommingRocketHelicopterPosition`; the plane calls `AvoidAutoDestruction` when it destroys the
// rocket itself.
//
// Its object: the rocket's holder, whose Animation has "Death"; the rocket (tag "LongBullet",
// a name with "Rocket") is a child and turns with it.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"

class Homming : public kp::Component {
  KP_COMPONENT(Homming)
  kp::Ptr<kp::Object> Target;  // the player's holder; found by name when not set
  float speedOfRotation = 3;   // degrees a frame at most
  float speed = 3;             // world units a second

  void Awake() override;
  void Update() override;
  // Turns the local rotation toward the one whose downward axis points at the target.
  void Aim();
  // 2.5 s on: "Death" and the explosion sound; 0.2 s later the rocket stops steering.
  kp::Routine AutoDestruct();
  // Cancels a pending `AutoDestruct`.
  void AvoidAutoDestruction();
  // When one of the first four children of the grandparent is shown, the parent goes back to
  // its own origin.
  void HommingRocketHelicopterPosition();

  static constexpr float kAutoDestructAfter = 2.5f;
  static constexpr float kStopSteeringAfter = 0.2f;
};
