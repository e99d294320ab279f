/*
 * Steers live particles toward a finish object by rewriting their velocities each frame. Start
 * derives the particle lifetime from the distance to the finish, and Update divides by that
 * lifetime, so the finish must be known before the shared Start runs. Without a particle system or
 * a finish, Update does nothing.
 */
#include "plane/ParticleFollow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

KP_REGISTER(ParticleFollow) {
  t.Field("FinishObject", &ParticleFollow::FinishObject);
  t.Field("speed", &ParticleFollow::speed);
  t.Field("angle", &ParticleFollow::angle);
}

KP_REGISTER(ParticleFollowPublicTarget) {
  t.Field("FinishObject", &ParticleFollowPublicTarget::FinishObject);
  t.Field("speed", &ParticleFollowPublicTarget::speed);
}

namespace {

float PlanarDistance(kp::Vec3 a, kp::Vec3 b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// A distance of 10 at speed 5 gives 2 seconds.
float ParticleStream::Lifetime(float distance, float speed, float fallback) {
  // Two nodes on one spot, or no speed, give no time: the system keeps its own.
  if (speed <= 0 || distance < 1e-4f) return fallback;
  return distance / speed;
}

kp::Vec3 ParticleStream::SteerVelocity(kp::Vec3 at, kp::Vec3 finish, float startLifetime) {
  if (startLifetime <= 1e-6f) return {};
  return (finish - at) / startLifetime;
}

void ParticleStream::Start() {
  system_ = GetObject()->Get<kp::ParticleSystem>();
  if (!system_) return;
  // The clamp keeps a negative maximum from turning into a huge size_t.
  p.reserve(static_cast<size_t>(std::max(system_->maxParticles, 0)));
  if (FinishObject)
    system_->startLifetime =
        Lifetime(PlanarDistance(transform().Position(), FinishObject->transform.Position()), speed,
                 system_->startLifetime);
}

void ParticleStream::Update() {
  if (!system_ || !FinishObject) return;
  kp::Vec3 finish = FinishObject->transform.Position();
  int n = system_->GetParticles(p);
  for (int i = 0; i < n; ++i) {
    kp::Particle& q = p[static_cast<size_t>(i)];
    // A particle with its whole lifetime left has just been emitted and keeps its emission
    // velocity for now.
    if (q.remainingLifetime < q.startLifetime)
      q.velocity = SteerVelocity(q.position, finish, q.startLifetime);
  }
  system_->SetParticles(p, n);
}

// Only the last character is read and replaced, so "Arc9" gives "Arc10". The cast is needed
// because isdigit is undefined for negative char values.
std::string ParticleFollow::NextName(const std::string& name) {
  if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) return "";
  int n = name.back() - '0';
  return name.substr(0, name.size() - 1) + std::to_string(n + 1);
}

void ParticleFollow::Start() {
  if (!FinishObject)
    if (kp::Object* parent = GetObject()->Parent()) {
      std::string next = NextName(GetObject()->name);
      // The loop doesn't stop at a match, so among siblings with the same name the last one wins.
      for (int i = 0; !next.empty() && i < parent->ChildCount(); ++i)
        if (parent->Child(i)->name == next) FinishObject = parent->Child(i);
      if (!FinishObject)
        kp::Log::Warn(GetObject()->Path() + ": ParticleFollow: no sibling \"" +
                      (next.empty() ? GetObject()->name + "<digit + 1>" : next) +
                      "\" to stream to (the name must end in a digit)");
    }
  // Runs last because it computes the lifetime from FinishObject, which may only just have been
  // found.
  ParticleStream::Start();
}
