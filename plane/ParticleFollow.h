#pragma once
// Particle streams that run from their node to a finish object during their life (the tesla's
// lightning): the particle system's start lifetime is the planar distance to the finish over
// `speed`, and every frame each particle that has begun its life is steered at the finish.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/ParticleSystem.h"

// What both streams share; the finish is set by the subclass or the scene.
class ParticleStream : public kp::Component {
 public:
  kp::Ptr<kp::Object> FinishObject;
  float speed = 10.0f;          // units per second
  std::vector<kp::Particle> p;  // the live particles, read and written back every frame

  void Start() override;
  void Update() override;
  // The velocity that takes a particle at `at` to `finish` over its start lifetime; none for a
  // particle without a lifetime.
  static kp::Vec3 SteerVelocity(kp::Vec3 at, kp::Vec3 finish, float startLifetime);
  // The start lifetime for `distance` at `speed`; `fallback` when either gives no time.
  static float Lifetime(float distance, float speed, float fallback);

 protected:
  kp::Ptr<kp::ParticleSystem> system_;
};

// A node whose name ends in a digit N streams to its sibling of the same name ending in N + 1
// ("Arc1" to "Arc2").
class ParticleFollow : public ParticleStream {
  KP_COMPONENT(ParticleFollow)
  float angle = 0;  // kept for the data files

  void Start() override;
  // The sibling name a node named `name` streams to; empty when the name ends in no digit.
  static std::string NextName(const std::string& name);
};

// The same toward a finish the scene assigns.
class ParticleFollowPublicTarget : public ParticleStream {
  KP_COMPONENT(ParticleFollowPublicTarget)
};
