/*
 * Places the tutorial's boss, arms its weapons and clears up after its arrival. FirstPositionBoss
 * sets the boss relative to the camera and lets it move; LaunchSecretWeapon only starts a timer,
 * and LaunchSecretWeaponWithDelay does the showing. The overridden hooks adjust what BossPlane
 * does by itself. Scene objects are looked up when needed, and a missing one skips its step.
 */
#include "tutorial/Tut_BossPlane.h"

#include <algorithm>

#include "bosses/BossFlow.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LookupLog.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace {
constexpr const char* kElipseClip = "Tut_KobbinPlaneElipseRotationAnimation";
}

KP_REGISTER(Tut_BossPlane) {
  t.Base<BossPlane>();
  t.Field("bossSecretWeapon", &Tut_BossPlane::bossSecretWeapon);
  t.Op("FirstPositionBoss", &Tut_BossPlane::FirstPositionBoss);
  t.Op("LaunchSecretWeapon", &Tut_BossPlane::LaunchSecretWeapon);
  t.Op("LaunchSecretWeaponWithDelay", &Tut_BossPlane::LaunchSecretWeaponWithDelay);
  t.NeedsObject("PlaneMainGunHolder");
}

int Tut_BossPlane::HealthStage(int stage) const {
  // Later stages count as the last one before scaling begins: if scaling began at 5, stage 9 would
  // be treated as 4.
  return std::min(stage, bossflow::kStageScaledFrom - 1);
}

void Tut_BossPlane::FirstPositionBoss() {
  cameraOffsetY = kFirstOffsetY;
  float cameraY = 0;
  if (kp::Camera* cam = kp::Camera::Main()) cameraY = cam->transform().Position().y;
  object().transform.SetPosition({0, cameraY + static_cast<float>(kFirstOffsetY), kDepth});
  if (kp::Object* holder = object().Child(0))
    if (auto* anim = holder->Get<kp::Animation>()) anim->Play();
  // Changed only after placing: with the camera at y 10 the boss is put at 17, while the offset
  // left for the fight is 8.
  cameraOffsetY = kFightOffsetY;
  bossCanMove = true;
}

void Tut_BossPlane::LaunchSecretWeapon() {
  // The method is named by a string, so the compiler will not notice if a rename misses it.
  Invoke("LaunchSecretWeaponWithDelay", kSecretWeaponDelay);
}

void Tut_BossPlane::LaunchSecretWeaponWithDelay() {
  if (bossSecretWeapon)
    bossSecretWeapon->SetActive(true);
  else
    kp::lookup::Missing("bossSecretWeapon", GetObject());
}

void Tut_BossPlane::FirstWaveArmed() {
  if (kp::Object* gun = kp::Engine::Current().Find("PlaneMainGunHolder"))
    gun->SendMessage("MainGunFireStart");
}

void Tut_BossPlane::Arrived() {
  // Done before the lookups, so time runs normally again even when no plane is found.
  kp::Time::setTimeScale(1);
  // The plane's turn slowed while the boss was brought in; a plane without it flies on.
  PlaneManager* plane = Peer<PlaneManager>();
  kp::Object* body = plane ? plane->GetObject()->Child(0) : nullptr;
  kp::Object* elipse = body ? body->Find("Elipse") : nullptr;
  auto* anim = elipse ? elipse->Get<kp::Animation>() : nullptr;
  if (kp::AnimationState* state = anim ? anim->State(kElipseClip) : nullptr) state->speed = 1;
}
