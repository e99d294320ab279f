/*
 * Answers trigger contacts from the "EnemyBullet" layer with one of three reactions, chosen by the
 * other object's tag. On the shield each contact also starts a flash, built from two chained
 * routines: one lights it and, a frame later, starts the other, which waits and puts it out.
 */
#include "plane/Bomb.h"

KP_REGISTER(Bomb) {
  t.Op("ShieldHit", &Bomb::ShieldHit);
  t.Op("ShieldHitOff", &Bomb::ShieldHitOff);
  t.Op("ActivatecCol", &Bomb::ActivatecColOf);
}

void Bomb::Awake() {
  // Only the shield has a flash.
  if (GetObject()->tag == "Shield")
    if (kp::Object* hit = GetObject()->Find("ShieldHIT")) flash_ = hit->Get<kp::Renderer>();
}

void Bomb::OnDisable() {
  if (flash_) flash_->SetEnabled(false);
}

void Bomb::OnTriggerEnter2D(kp::Collider2D& other) {
  kp::Object& o = other.object();
  if (o.layer != "EnemyBullet") return;
  if (o.tag == "MineExplosion") {
    other.SetEnabled(false);
  } else if (o.tag == "Mace") {
    other.SetEnabled(false);
    other.StartRoutine(ActivatecCol(kp::Ptr<kp::Collider2D>(&other)));
  } else {
    o.SendMessage("ResetBullet");
  }
  if (GetObject()->tag == "Shield") StartRoutine("ShieldHit", ShieldHit());
}

kp::Routine Bomb::ShieldHit() {
  if (flash_) flash_->SetEnabled(true);
  co_await kp::NextFrame();
  StartRoutine("ShieldHitOff", ShieldHitOff());
}

kp::Routine Bomb::ShieldHitOff() {
  co_await kp::Seconds(kFlashTime);
  if (flash_) flash_->SetEnabled(false);
}

kp::Routine Bomb::ActivatecCol(kp::Ptr<kp::Collider2D> collider) {
  co_await kp::Seconds(kMaceRest);
  // The handle is tested after the wait because the shape may have gone in the meantime.
  if (collider) collider->SetEnabled(true);
}

kp::Routine Bomb::ActivatecColOf(kp::Object* o) {
  return ActivatecCol(o ? o->Get<kp::Collider2D>() : nullptr);
}
