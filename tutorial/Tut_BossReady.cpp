/*
 * Answers events of the tutorial boss's clips: holding the arrival, sounding the bomb's flight and
 * showing its blast. The handlers keep no state of their own; each finds its objects when called
 * and passes over missing ones.
 */
#include "tutorial/Tut_BossReady.h"

#include "platform/anim/Animation.h"
#include "platform/render/Camera.h"
#include "shell/SoundManager.h"

KP_REGISTER(Tut_BossReady) {
  t.Base<BossReady>();
  t.Op("TemporarilyStop", &Tut_BossReady::TemporarilyStop);
  t.Op("BombExplode", &Tut_BossReady::BombExplode);
  t.Op("LaunchingBomb", &Tut_BossReady::LaunchingBomb);
  t.NeedsChild("BombCloud");
  t.NeedsChild("Weapon");
}

void Tut_BossReady::TemporarilyStop() {
  auto* anim = object().Get<kp::Animation>();
  // Speed 0 freezes the clip at its current point, so raising the speed again continues from there
  // instead of restarting.
  if (kp::AnimationState* state = anim ? anim->State(kArrivalClip) : nullptr) state->speed = 0;
}

void Tut_BossReady::BombExplode() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_LaunchBomb();
  if (kp::Object* cloud = object().Find("BombCloud")) cloud->SetActive(true);
  if (kp::Object* weapon = object().Find("Weapon")) weapon->SetActive(false);
  if (kp::Camera* cam = kp::Camera::Main())
    if (auto* shake = cam->GetObject()->Get<kp::Animation>()) shake->Play();
}

void Tut_BossReady::LaunchingBomb() {
  if (SoundManager* sound = SoundManager::Instance(); sound && SoundManager::soundOn == 1)
    sound->Play_MeteorMovement();
}
