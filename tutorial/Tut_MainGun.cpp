/*
 * Fixes the main gun's damage, and shows and raises it on the boss's order.
 */
#include "tutorial/Tut_MainGun.h"

KP_REGISTER(Tut_MainGun) {
  t.Base<MainGun>();
  t.Op("MainGunFireStart", &Tut_MainGun::MainGunFireStart);
}

void Tut_MainGun::Create() {
  MainGun::Create();
  // Set after the base Create, so that its value does not replace this one.
  uniqueDamage = kUniqueDamage;
  if (fireEvent) fireEvent->uniqueDamage = uniqueDamage;
}

void Tut_MainGun::MainGunFireStart() { MainGun::StartShowings(); }

void Tut_MainGun::RiseWhenArmed() {
  kp::AnimationState* s = Arrival();
  if (!s) return;
  s->SetNormalizedTime(0);
  s->speed = 1;
  gunAnimation->Play(Gun().arrivalClip);
}
