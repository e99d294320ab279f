// The laser guns of the bosses.
#include "bosses/parts/LaserPart.h"

#include "platform/anim/Animation.h"
#include "world/EnemyDamage.h"

KP_REGISTER(LaserPart) {
  t.Base<BossPart>();
  t.Field("laserEvent", &LaserPart::laserEvent);
  t.Field("laserInitialTime", &LaserPart::laserInitialTime);
  t.Field("laserInterval", &LaserPart::laserInterval);
  t.Op("FireLaser", &LaserPart::FireLaser);
  t.Op("DisableLaser_JustInCase", &LaserPart::DisableLaser_JustInCase);
  t.Op("LaserArrival", &LaserPart::LaserArrival);
}

namespace {

constexpr float kBeamOutAfterFall = 0.75f;
constexpr const char* kBeamClip = "LaserLaunch";

// Climbs `up` parents: 0 gives the object itself, 2 its grandparent. Null when the chain ends
// sooner.
kp::Object* Ancestor(kp::Object& o, int up) {
  kp::Object* a = &o;
  for (int i = 0; i < up && a; ++i) a = a->Parent();
  return a;
}

}  // namespace

// Writes the damage into the EnemyDamage of the beam's first child, because the beam's own object
// is not the one that hurts.
void LaserPart::Create() {
  damage = kBeamDamage;
  kp::Object* beam = laserEvent ? laserEvent->Laser.Get() : nullptr;
  if (kp::Object* burn = beam ? beam->Child(0) : nullptr)
    if (auto* hurt = burn->Get<EnemyDamage>()) hurt->damage = damage;
  // Fills the member's shot field from the ancestor. With shotAncestor 0 the field keeps what it
  // already holds.
  if (description_.shot && description_.shotAncestor > 0)
    if (kp::Object* holder = Ancestor(object(), description_.shotAncestor))
      *description_.shot = holder->Get<kp::Animation>();
}

kp::Animation* LaserPart::Shot() const {
  return description_.shot ? description_.shot->Get() : nullptr;
}

kp::Animation* LaserPart::Door() const {
  return description_.door ? description_.door->Get() : nullptr;
}

void LaserPart::FireAway() { StartShooting(); }

// The first shot comes after laserInitialTime, then one every laserInterval. StopAttack cancels
// these calls by the same name, so the two strings must match.
void LaserPart::StartShooting() { InvokeRepeating("FireLaser", laserInitialTime, laserInterval); }

void LaserPart::LaserArrival() {
  if (Destroyed()) return;
  if (auto* door = Door()) door->Play();
  StartShooting();
}

void LaserPart::FireLaser() {
  kp::Animation* shot = Shot();
  if (!shot) return;
  if (description_.shotClip)
    shot->Play(description_.shotClip);
  else
    shot->Play();
}

// Cancels the pending calls first, so no new shot starts while the beam is being drawn back.
void LaserPart::StopAttack() {
  CancelInvoke("FireLaser");
  // A door that has not opened yet opens on nothing.
  CancelInvoke("LaserArrival");
  if (kp::Animation* shot = Shot(); shot && shot->IsPlaying()) shot->Stop();
  if (!laserEvent) return;
  laserEvent->dontInvertLaser = false;
  if (kp::Object* beam = laserEvent->Laser.Get())
    if (auto* anim = beam->Get<kp::Animation>())
      if (kp::AnimationState* s = anim->State(kBeamClip)) {
        // Placed at its end with speed -1, the clip runs backwards and draws the beam in. It is
        // played only if the laser was shooting; otherwise just the state is set.
        s->SetNormalizedTime(1);
        s->speed = -1;
        if (laserEvent->laserShooting) anim->Play(kBeamClip);
      }
  // Switches the beam's object off 0.75 s later, for the kinds that ask for it, whether or not the
  // clip was played backwards.
  if (ShutsBeamOffAfterFall()) Invoke("DisableLaser_JustInCase", kBeamOutAfterFall);
}

void LaserPart::DisableLaser_JustInCase() {
  if (laserEvent && laserEvent->Laser) laserEvent->Laser->SetActive(false);
}
