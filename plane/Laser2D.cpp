/*
 * Draws a fixed two-point line and, each frame, casts one ray up from the object's current
 * position, handing what it hits to DamageEnemy. Start must find the flight controller first,
 * since RayLength reads its upper bound.
 */
#include "plane/Laser2D.h"

#include "plane/EnemyHit.h"
#include "plane/PlaneManager.h"

KP_REGISTER(Laser2D) {
  t.Field("lr", &Laser2D::lr);
  t.Field("z", &Laser2D::z);
  t.Field("startWidth", &Laser2D::startWidth);
  t.Field("endWidth", &Laser2D::endWidth);
}

void Laser2D::Start() {
  if (!lr) lr = GetObject()->Get<kp::LineRenderer>();
  plane_ = PlaneManager::Instance();
  if (!lr) return;
  lr->startWidth = startWidth;
  lr->endWidth = endWidth;
  lr->SetPositionCount(2);
  lr->SetPosition(0, {0, 0, z});
  lr->SetPosition(1, {0, kBeamLength, z});
}

// With boundUp at 20 and the object at y = -8 the ray is 20 + 8 + 5 = 33 units long. It reaches
// zero 5 units above the bound.
float Laser2D::RayLength() const {
  if (!plane_) return kBeamLength;
  return plane_->boundUp - transform().Position().y + 5;
}

void Laser2D::Update() {
  kp::Vec3 from = transform().Position();
  float length = RayLength();
  if (length <= 0) return;  // the beam starts above the play area
  kp::RaycastHit2D hit = kp::Physics2D::Raycast({from.x, from.y}, {0, 1}, length, enemies_);
  if (!hit) return;
  kp::Object* enemy = hit.object();
  if (enemy && enemy->tag == "Enemy") DamageEnemy(*enemy, kDamagePerFrame);
}
