/*
 * Steers three kinds of mover toward an optional target. Missile works in the physics step and
 * changes only the direction of its body's velocity; OP moves its transform directly each frame;
 * ttt adds force to its body. Missile and OP also end themselves, one by distance flown and the
 * other by time. Without a target, Missile and OP keep flying straight, while ttt adds no force.
 */
#include "world/HomingMovers.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
auto NotNegative = [](const float& v) -> std::string { return v >= 0 ? "" : "must be 0 or more"; };
constexpr float kStill = 1e-6f;  // below this a length counts as zero: no direction to take
}  // namespace

KP_REGISTER(Missile) {
  t.Field("target", &Missile::target);
  t.Field("range", &Missile::range);
  t.CheckedField("rotationRate", &Missile::rotationRate, NotNegative);
}

KP_REGISTER(OP) {
  t.Field("target", &OP::target);
  t.Field("speed", &OP::speed);
  t.CheckedField("autoDestroyAfter", &OP::autoDestroyAfter, NotNegative);
  t.Field("explosion", &OP::explosion);
  t.CheckedField("homingSensitivity", &OP::homingSensitivity, [](const float& v) -> std::string {
    return v >= 0 && v <= 1 ? "" : "must be from 0 to 1";
  });
  t.Op("Explode", &OP::Explode);
}

KP_REGISTER(ttt) {
  t.Field("Target", &ttt::Target);
  t.CheckedField("MaxSpeed", &ttt::MaxSpeed, NotNegative);
}

kp::Vec2 Missile::TurnToward(kp::Vec2 velocity, kp::Vec2 toTarget, float maxDegrees) {
  float length = velocity.Length();
  if (length < kStill || toTarget.Length() < kStill) return velocity;
  float now = std::atan2(velocity.y, velocity.x);
  float wanted = std::atan2(toTarget.y, toTarget.x);
  // From a heading of 170 degrees to one of -170 the plain difference is -340; the remainder makes
  // it +20, so the turn crosses 180 instead of going all the way back.
  float turn = std::remainder(wanted - now, 2 * kp::kPi);  // the short way round
  float limit = maxDegrees * kp::kDeg2Rad;
  float angle = now + std::clamp(turn, -limit, limit);
  return {std::cos(angle) * length, std::sin(angle) * length};
}

void Missile::FixedUpdate() {
  auto* body = object().Get<kp::Rigidbody2D>();
  if (!body) return;
  float dt = kp::Time::fixedDeltaTime();
  // Range is spent by distance, not time: 20 units at speed 5 last 4 seconds, and a body at rest
  // uses up none.
  range -= body->velocity.Length() * dt;
  if (range <= 0) {
    kp::Engine::Current().Destroy(GetObject());
    return;
  }
  if (!target) return;
  kp::Vec3 d = target->transform.Position() - transform().Position();
  // At 90 degrees a second, a physics step of 0.02 seconds allows a turn of 1.8 degrees.
  body->velocity = TurnToward(body->velocity, {d.x, d.y}, rotationRate * dt);
}

void OP::Awake() { StartRoutine("Explode", Explode()); }

kp::Routine OP::Explode() {
  co_await kp::Seconds(autoDestroyAfter);
  kp::Engine& engine = kp::Engine::Current();
  // The explosion is made before the object is destroyed because it takes its position from it.
  if (!explosion.empty()) engine.Instantiate(explosion, transform().Position(), {});
  engine.Destroy(GetObject());
}

void OP::Update() {
  kp::Transform& own = transform();
  if (target) {
    kp::Vec3 d = target->transform.Position() - own.Position();
    // A target at the same spot gives no direction to face, so the rotation is left alone.
    if (d.Length() > kStill)
      own.SetRotation(
          kp::Quat::Slerp(own.Rotation(), kp::Quat::LookRotation(d), homingSensitivity));
  }
  own.Translate(kp::Vec3{0, 0, 1} * (speed * kp::Time::deltaTime()));
}

void ttt::Update() {
  auto* body = object().Get<kp::Rigidbody2D>();
  if (!body || !Target) return;
  kp::Vec3 d = Target->transform.Position() - transform().Position();
  kp::Vec2 dir{d.x, d.y};
  float l = dir.Length();
  dir = l > kStill ? dir / l : kp::Vec2{};
  kp::Vec2 desired = dir * MaxSpeed;
  // The push is the gap between the wanted and the present velocity, so it shrinks as the two draw
  // together.
  body->AddRelativeForce(desired - body->velocity);
}
