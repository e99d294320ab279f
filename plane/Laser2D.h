#pragma once
// A beam drawn as a line straight up from its object. Every frame a ray runs up the beam to
// just past the top of the play area; the first enemy body on it takes 100 damage (every frame
// while the beam is on it).

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"

class PlaneManager;

class Laser2D : public kp::Component {
  KP_COMPONENT(Laser2D)
  static constexpr int kDamagePerFrame = 100;
  // Without a flight controller the ray is as long as the drawn beam.
  static constexpr float kBeamLength = 40;

  kp::Ptr<kp::LineRenderer> lr;  // the beam; the object's own line when not set
  float z = -1.0f;
  float startWidth = 1, endWidth = 1;

  void Start() override;
  void Update() override;
  // The ray's length from where the beam starts now.
  float RayLength() const;

 private:
  kp::Ptr<PlaneManager> plane_;
  kp::LayerMask enemies_{"EnemyPlane"};  // what the ray sees: enemy bodies only
};
