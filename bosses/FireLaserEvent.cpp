/*
 * Plays one clip forwards to extend the beam and backwards to withdraw it, each step scheduling
 * the next. With a `LaserDuration` of 2, the beam turns back after 2 seconds and the clip is reset
 * 3 seconds later.
 */
#include "bosses/FireLaserEvent.h"

#include "platform/anim/Animation.h"
#include "shell/SoundManager.h"

namespace {
constexpr const char* kLaserClip = "LaserLaunch";
}

KP_REGISTER(FireLaserEvent) {
  t.Field("Laser", &FireLaserEvent::Laser);
  t.CheckedField("LaserDuration", &FireLaserEvent::LaserDuration,
                 [](float s) -> std::string { return s >= 0 ? "" : "must be 0 or more"; });
  t.Field("dontInvertLaser", &FireLaserEvent::dontInvertLaser);
  t.Field("laserShooting", &FireLaserEvent::laserShooting);
  t.Op("FireLaser", &FireLaserEvent::FireLaser);
  t.Op("LaserInverse", &FireLaserEvent::LaserInverse);
  t.Op("ResetAnimation", &FireLaserEvent::ResetAnimation);
}

kp::AnimationState* FireLaserEvent::LaunchState() const {
  auto* anim = Laser ? Laser->Get<kp::Animation>() : nullptr;
  return anim ? anim->State(kLaserClip) : nullptr;
}

void FireLaserEvent::FireLaser() {
  laserShooting = true;
  if (Laser) {
    // The first child deals the damage, so it is switched on before the clip plays.
    if (kp::Object* beam = Laser->Child(0); beam && !beam->ActiveSelf()) beam->SetActive(true);
    if (auto* anim = Laser->Get<kp::Animation>()) anim->Play();
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_EnemyLaser();
  Invoke("LaserInverse", LaserDuration);
}

void FireLaserEvent::LaserInverse() {
  if (kp::AnimationState* s = LaunchState()) {
    // Reverse play has to start from the clip's end.
    s->SetNormalizedTime(1);
    s->speed = -1;
    if (dontInvertLaser) Laser->Get<kp::Animation>()->Play(kLaserClip);
  }
  Invoke("ResetAnimation", LaserDuration + 1);
  laserShooting = false;
}

void FireLaserEvent::ResetAnimation() {
  if (kp::AnimationState* s = LaunchState()) {
    // The reversed speed would otherwise still be set when the next `FireLaser` plays the clip.
    s->SetNormalizedTime(0);
    s->speed = 1;
  }
}
