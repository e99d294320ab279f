/*
 * Ties the first child's clip to the object's visibility; a missing child or Animation is skipped.
 */
#include "world/EnemyInstance.h"

#include "platform/anim/Animation.h"

KP_REGISTER(EnemyInstance) { t.NeedsChild("[0]"); }

void EnemyInstance::OnBecameVisible() {
  kp::Object* first = object().ChildCount() > 0 ? object().Child(0) : nullptr;
  if (kp::Animation* a = first ? first->Get<kp::Animation>() : nullptr) a->Play();
}

void EnemyInstance::OnBecameInvisible() {
  kp::Object* first = object().ChildCount() > 0 ? object().Child(0) : nullptr;
  if (!first) return;
  if (kp::Animation* a = first->Get<kp::Animation>()) a->Stop();
  // Runs even when the child has no Animation to stop.
  first->SetActive(true);
}
