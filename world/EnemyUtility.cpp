/*
 * Removes or hides objects at the request of clips and timers. A KeptCopy marker changes the
 * outcome from destroying to deactivating, so its maker can switch the same copy on again.
 */
#include "world/EnemyUtility.h"

#include "platform/engine/Engine.h"

KP_REGISTER(EnemyDeleteEvent) { t.Op("DeleteThisObject", &EnemyDeleteEvent::DeleteThisObject); }

KP_REGISTER(AnimEvents) {
  t.Op("DisableObject", &AnimEvents::DisableObject);
  t.Op("DisableParentObject", &AnimEvents::DisableParentObject);
}

KP_REGISTER(DestroyObject) {
  t.CheckedField("time", &DestroyObject::time,
                 [](const float& s) -> std::string { return s >= 0 ? "" : "must be 0 or more"; });
}

void EnemyDeleteEvent::DeleteThisObject() {
  // Within a kept copy (a rocket of a kept salvo, the copy itself) it is put away whole.
  if (object().GetInParent<KeptCopy>()) return object().SetActive(false);
  kp::Engine::Current().Destroy(GetObject());
}

void AnimEvents::DisableObject() { object().SetActive(false); }

void AnimEvents::DisableParentObject() {
  if (kp::Object* parent = object().Parent()) parent->SetActive(false);
}

void DestroyObject::Awake() {
  // The marker is looked for on this very object and only at this moment, so it must already be
  // there when Awake runs.
  if (!object().Get<KeptCopy>()) kp::Engine::Current().Destroy(GetObject(), time);
}

KP_REGISTER(KeptCopy) { t.Op("PutAway", &KeptCopy::PutAway); }

void KeptCopy::OnEnable() {
  if (auto* timer = object().Get<DestroyObject>()) Invoke("PutAway", timer->time);
}

// Without this, a copy put away after 1 of its 3 seconds and reused a second later would be hidden
// by the old timer only 1 second into the new use.
void KeptCopy::OnDisable() { CancelInvoke("PutAway"); }

void KeptCopy::PutAway() { object().SetActive(false); }
