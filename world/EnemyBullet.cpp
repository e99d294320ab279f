/*
 * Flies one pooled bullet through a cycle held in two flags: available and initialized means
 * claimed, not available means in flight, available alone means at rest. Update launches a claimed
 * bullet in one frame and moves it from the next. ResetBullet closes the cycle, whether the bullet
 * strayed too far from the camera or went out of view.
 */
#include "world/EnemyBullet.h"

#include <cmath>

#include "plane/KobbinPlane.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

KP_REGISTER(EnemyBullet) {
  t.Field("available", &EnemyBullet::available);
  t.Field("initialized", &EnemyBullet::initialized);
  t.CheckedField("speed", &EnemyBullet::speed,
                 [](const int& s) -> std::string { return s > 0 ? "" : "must be above 0"; });
  t.Field("FireStraight", &EnemyBullet::FireStraight);
  t.View("enemyPosition", [](const EnemyBullet& b) { return b.enemyPosition; });
  t.View("targetPosition", [](const EnemyBullet& b) { return b.targetPosition; });
  t.View("directionVector", [](const EnemyBullet& b) { return b.directionVector; });
  t.View("distance", [](const EnemyBullet& b) { return b.distance; });
  t.Op("ResetBullet", &EnemyBullet::ResetBullet);
}

namespace {

constexpr kp::Vec3 kDown{0, -1, 0};
constexpr kp::Vec3 kAimBehind{0, 0, -15};  // added to the plane's position to aim at

}  // namespace

void EnemyBullet::Awake() { SetShapesOn(!available); }

void EnemyBullet::SetShapesOn(bool on) {
  for (auto& c : object().Components())
    if (auto* shape = dynamic_cast<kp::Collider2D*>(c.get())) shape->SetEnabled(on);
}

void EnemyBullet::Update() {
  if (available && initialized) {
    Launch();
  } else if (!available) {
    kp::Vec3 direction = FireStraight ? kDown : directionVector.Normalized();
    transform().Translate(direction * (static_cast<float>(speed) * kp::Time::deltaTime()));
    if (Lost()) ResetBullet();
  }
}

void EnemyBullet::Launch() {
  available = false;
  initialized = false;
  // The shooter's x and y are taken, but the bullet keeps its own depth. The move comes before the
  // shapes go on and before Aim, which reads the new position as its start.
  float z = transform().Position().z;
  transform().SetPosition({enemyPosition.x, enemyPosition.y, z});
  SetShapesOn(true);
  if (!FireStraight) Aim();
}

void EnemyBullet::Aim() {
  KobbinPlane* plane = Peer<KobbinPlane>();
  kp::Vec3 from = transform().Position();
  targetPosition = (plane ? plane->transform().Position() : from + kDown) + AimOffset();
  directionVector = targetPosition - from;
  // Measured between the two points' directions from the origin, so it lies between 0 and 2.
  // Update normalizes again, so dividing x and y changes their share against z, not the speed:
  // (0.6, 0, -0.8) at distance 0.5 becomes (1.2, 0, -0.8) and flies as about (0.83, 0, -0.55).
  distance = kp::Vec3::Distance(targetPosition.Normalized(), from.Normalized());
  directionVector = directionVector.Normalized();
  // Where both points lie on one line through the origin the distance is 0: the direction
  // stays as it is rather than going to infinity.
  if (ScalesAimByDistance() && distance > 1e-6f) {
    directionVector.x /= distance;
    directionVector.y /= distance;
  }
  // Launched right above the aim point: nowhere to go across the view, so straight down.
  if (std::fabs(directionVector.x) < 1e-6f && std::fabs(directionVector.y) < 1e-6f)
    directionVector = kDown;
}

kp::Vec3 EnemyBullet::AimOffset() const { return kAimBehind; }

bool EnemyBullet::Lost() {
  if (!camera_) camera_ = kp::Camera::Main();
  if (!camera_) return false;
  kp::Vec3 d = transform().Position() - camera_->transform().Position();
  return std::fabs(d.x) > kLostDistance || std::fabs(d.y) > kLostDistance;
}

void EnemyBullet::OnBecameInvisible() { ResetBullet(); }

void EnemyBullet::ResetBullet() {
  // Makes a second call harmless, and keeps a claimed bullet that has not launched yet from being
  // touched.
  if (available) return;
  available = true;
  transform().localPosition = {};
  SetShapesOn(false);
}
