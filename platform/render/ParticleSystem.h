#pragma once
// Simple particles: emitted at a rate from the object's position (within a circle or a cone),
// moving in world space, fading their colour and size over their life. Live particles can be
// read and written back (GetParticles / SetParticles).

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace kp {

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float startLifetime = 1;
  float remainingLifetime = 1;
  float startSize = 0.3f;
  Color startColor;
};

class ParticleSystem : public Renderer {
  KP_COMPONENT(ParticleSystem)
  std::string sprite = "fx/particle_dot";
  float emissionRate = 20;  // particles per second
  int burst = 0;            // particles emitted at once when playing starts
  float startLifetime = 1.0f;
  float startSpeed = 2.0f;
  float startSize = 0.3f;
  float endSizeFactor = 1.0f;  // size at the end of life, as a factor of the start size
  Color startColor;
  Color endColor{1, 1, 1, 0};
  float coneAngle = 25;   // degrees around the object's up direction; 180: all around
  float shapeRadius = 0;  // emit from within this radius
  float gravity = 0;      // world units per second squared, downward
  int maxParticles = 200;
  bool playOnAwake = true;
  bool looping = true;
  float duration = 1.0f;  // seconds of emission when not looping

  void Play();
  void Stop();
  void Clear() { particles_.clear(); }
  // Makes room for `maxParticles` now, so that emitting never grows the buffer in play.
  void Reserve() { particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0))); }
  bool IsPlaying() const { return playing_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  int GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return ParticleCount();
  }
  void SetParticles(const std::vector<Particle>& in, int count);
  const std::vector<Particle>& Live() const { return particles_; }

  void Awake() override;
  void Update() override;
  bool WorldBounds(Rect& out) const override;
  DrawKind Kind() const override { return DrawKind::Particles; }

 private:
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitDebt_ = 0;
  float playedFor_ = 0;
};

}  // namespace kp
