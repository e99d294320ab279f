/*
 * Switches off both itself and whatever touches it with the "PlayerBullet" tag, ignoring other
 * contacts.
 */
#include "world/EnemyTriggerEvent.h"

#include "platform/physics/Collider2D.h"

KP_REGISTER(EnemyTriggerEvent) {}

void EnemyTriggerEvent::OnTriggerEnter2D(kp::Collider2D& other) {
  if (other.object().tag != "PlayerBullet") return;
  object().SetActive(false);
  other.object().SetActive(false);
}
