#include "bosses/parts/SmallWingTurretBullet.h"

#include <cmath>

#include "plane/PlaneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

KP_REGISTER(SmallWingTurretBullet) {
  t.Field("available", &SmallWingTurretBullet::available);
  t.Field("damage", &SmallWingTurretBullet::damage);
  t.View("speed",
         [](const SmallWingTurretBullet& b) { return b.Run().smallWingTurretBullet.speed; });
  t.View("direction", [](const SmallWingTurretBullet& b) { return b.direction; });
  t.View("distance", [](const SmallWingTurretBullet& b) { return b.distance; });
  t.View("targetPosition", [](const SmallWingTurretBullet& b) { return b.targetPosition; });
  t.View("actualSpeed", [](const SmallWingTurretBullet& b) { return b.actualSpeed; });
  t.Op("FireBullet", &SmallWingTurretBullet::FireBullet);
  t.Op("DisableBullet", &SmallWingTurretBullet::DisableBullet);
  t.Op("ResetBullet", &SmallWingTurretBullet::ResetBullet);
}
KP_REGISTER(ShipTurretBullet) { t.Base<SmallWingTurretBullet>(); }

namespace {

constexpr kp::Vec3 kAimBehind{0, 0, -15};  // added to the player's position to aim at
constexpr float kDisableAfter = 7;

}  // namespace

void SmallWingTurretBullet::Awake() {
  if (kp::Camera* camera = kp::Camera::Main()) mainCameraPosition = camera->GetObject();
}

float SmallWingTurretBullet::SpeedFor(bool climbing) const {
  float speed = Run().smallWingTurretBullet.speed;
  return climbing ? speed + ClimbBonus(Run().levelGenerator.currentStage) : speed;
}

kp::Vec3 SmallWingTurretBullet::Course(kp::Vec3 from, kp::Vec3 target, float& dist) {
  dist = kp::Vec3::Distance(target, from);
  // Across the view only: the mark lies behind the plane in depth, which would otherwise take
  // most of the unit length (and dividing by the distance on top left a bullet crawling).
  kp::Vec3 d{target.x - from.x, target.y - from.y, 0};
  if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) return {0, -1, 0};
  return d.Normalized();
}

void SmallWingTurretBullet::FireBullet() {
  StartRoutine("Fly", Fly());
  Invoke("DisableBullet", kDisableAfter);
}

kp::Routine SmallWingTurretBullet::Fly() {
  kp::Vec3 player{};
  if (PlaneManager* flight = Peer<PlaneManager>()) player = flight->transform().Position();
  kp::Vec3 at = transform().Position();
  targetPosition = player + kAimBehind;
  direction = Course(at, targetPosition, distance);
  actualSpeed = SpeedFor(targetPosition.y > at.y);
  while (!available && object().ActiveInHierarchy()) {
    transform().Translate(direction * (kp::Time::deltaTime() * actualSpeed));
    co_await kp::NextFrame();
  }
}

void SmallWingTurretBullet::OnBecameInvisible() {
  // Out of the view on any side: below it, where the rig leaves it, or across or ahead, where a
  // still rig (a player down) would otherwise keep it for ever.
  if (!available) ResetBullet();
}

void SmallWingTurretBullet::ResetBullet() {
  if (available) return;
  available = true;
  CancelInvoke("DisableBullet");
  object().SetActive(false);
}
