/*
 * Replays the object's own idle clip on a clip event; without an Animation nothing happens.
 */
#include "bosses/StarIdle.h"

#include "platform/anim/Animation.h"

KP_REGISTER(StarIdle) {
  t.Op("PlayIdle", &StarIdle::PlayIdle);
  t.NeedsChildClip("", "StarIdle");
}

void StarIdle::PlayIdle() {
  if (auto* anim = object().Get<kp::Animation>()) anim->Play("StarIdle");
}
