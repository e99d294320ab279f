// The main guns of the bosses.
#include "bosses/parts/MainGunPart.h"

#include <algorithm>

#include "plane/KobbinPlane.h"
#include "platform/anim/Animation.h"

KP_REGISTER(MainGunPart) {
  t.Base<BossPart>();
  t.Field("mainGunHit", &MainGunPart::mainGunHit);
  t.Field("bodyNormal", &MainGunPart::bodyNormal);
  t.Field("bodyDamaged", &MainGunPart::bodyDamaged);
  t.Field("initialFire", &MainGunPart::initialFire);
  t.Field("fireInterval", &MainGunPart::fireInterval);
  t.Field("fireEvent", &MainGunPart::fireEvent);
  t.Field("alwaysVisible", &MainGunPart::alwaysVisible);
  t.View("fired", [](const MainGunPart& g) { return g.fired; });
  t.View("regularDamage", [](const MainGunPart& g) { return g.regularDamage; });
  // The timers in this class go by name: the strings given to Invoke, InvokeRepeating and
  // CancelInvoke are the names registered here, so a renamed operation has to change in both
  // places.
  t.Op("MainGunFire", &MainGunPart::MainGunFire);
  t.Op("MainGunInverse", &MainGunPart::MainGunInverse);
  t.Op("ResetAnimation", &MainGunPart::ResetAnimation);
  t.Op("FireUniqueWeapon", &MainGunPart::FireUniqueWeapon);
  t.Op("CanFireAgainRegularAttack", &MainGunPart::CanFireAgainRegularAttack);
  t.Op("DestroyBoss", &MainGunPart::DestroyBoss);
}

namespace {

constexpr float kSinkAfter = 2;     // a showing lasts this long
constexpr float kResetAfter = 2;    // and the sunk gun is ready to rise again after this
constexpr float kFirstRegular = 2;  // armed: the first regular call
constexpr float kRiseFast = 2;      // armed while down: the rise at this speed
constexpr float kBossFallsAfter = 0.15f;
constexpr int kGunStarsMin = 25, kGunStarsMax = 36;

}  // namespace

// "Waves" shortens the wait only from level 2 up; level 1 ignores it. A level 3 boss with a waves
// weapon fires at 0.5, 1.5, 2.5 s after arming, with another weapon at 0.5, 7.5, 14.5 s. Any level
// other than 1 or 2 takes the last row.
MainGunPart::UniqueSchedule MainGunPart::UniqueScheduleFor(int bossLevel, bool waves) {
  if (bossLevel == 1) return {0.5f, 2, false};
  if (bossLevel == 2) return {0.5f, waves ? 1.5f : 7, true};
  return {0.5f, waves ? 1.0f : 7, true};
}

// The clamp keeps the index within the three entries: level 0 reads entry 0, level 5 reads entry
// 2.
float MainGunPart::RegularInterval(const GunData& gun, int bossLevel) {
  return gun.regularIntervals[std::clamp(bossLevel, 1, 3) - 1];
}

void MainGunPart::DescribeGun(PartDescription& d) {
  d.wave = 3;
  d.hits = {&mainGunHit};
  d.wreck = {{PartLook::DeactivateSwap, &bodyNormal, &bodyDamaged}};
}

void MainGunPart::Create() {
  gunAnimation = object().Get<kp::Animation>();
  StartShowings();
  // Worked out once, at creation, and handed to the fire event: with a base of 40, stage 3 gives 3
  // x 10 + 40 = 70.
  regularDamage = RegularDamage(Run().levelGenerator.currentStage);
  if (fireEvent) fireEvent->regularDamage = regularDamage;
}

// Null without an Animation. A non-null state therefore also proves `gunAnimation` is set, which
// the callers rely on.
kp::AnimationState* MainGunPart::Arrival() {
  return gunAnimation ? gunAnimation->State(Gun().arrivalClip) : nullptr;
}

// One timer target with two roles: before arming it shows the gun, and once `thirdWaveEnabled` is
// set it only passes the shot on to the fire event.
void MainGunPart::MainGunFire() {
  if (!fireEvent) return;
  if (fireEvent->thirdWaveEnabled) {
    fireEvent->Fire();
    return;
  }
  fired = true;
  if (gunAnimation && !gunAnimation->IsPlaying(Gun().arrivalClip))
    gunAnimation->Play(Gun().arrivalClip);
  if (!alwaysVisible) Invoke("MainGunInverse", kSinkAfter);
}

// With the default times a showing rises at 17 s, sinks from 19 s, is reset at 21 s and rises
// again at 24 s. The clip runs backwards, so it has to start from its end.
void MainGunPart::MainGunInverse() {
  if (fireEvent) fireEvent->dontFire = true;
  if (kp::AnimationState* s = Arrival()) {
    s->SetNormalizedTime(1);
    s->speed = -1;
    gunAnimation->Play(Gun().arrivalClip);
  }
  Invoke("ResetAnimation", kResetAfter);
  // Cleared as the sink starts, so a gun armed from here on counts as down and rises again.
  fired = false;
}

void MainGunPart::ResetAnimation() {
  if (fireEvent) fireEvent->dontFire = false;
  if (kp::AnimationState* s = Arrival()) {
    // Back to the start and forward speed; otherwise the next showing would still play in reverse.
    s->SetNormalizedTime(0);
    s->speed = 1;
  }
}

void MainGunPart::FireAway() {
  BossVehicle* boss = Boss();
  if (!fireEvent || !boss) return;
  fireEvent->thirdWaveEnabled = true;
  RiseWhenArmed();
  // The showings' timer has the same name, so it is stopped before the regular shots start at
  // their own interval.
  CancelInvoke("MainGunFire");
  InvokeRepeating("MainGunFire", kFirstRegular, RegularInterval(Gun(), boss->bossLevel));
  if (const int shells = ShellsAnAttack(boss->bossLevel); shells > 0)
    fireEvent->numberOfAttacks = shells;
  // A sink may still be pending from a showing; dropping it keeps the armed gun up.
  CancelInvoke("MainGunInverse");
  alwaysVisible = true;
  bool waves = TimedByWaves() && fireEvent->uniqueWeapon.find("Waves") != std::string::npos;
  UniqueSchedule u = UniqueScheduleFor(boss->bossLevel, waves);
  InvokeRepeating("FireUniqueWeapon", u.first, u.every);
  if (u.oneWaveAnAttack) fireEvent->numberOfAttacksUnique = 1;
}

// A gun that is already up keeps its pose. One that is down has its fire held through `dontFire`,
// which CanFireAgainRegularAttack clears.
void MainGunPart::RiseWhenArmed() {
  if (fired) return;
  fireEvent->dontFire = true;
  if (kp::AnimationState* s = Arrival()) {
    s->SetNormalizedTime(0);
    s->speed = kRiseFast;
    if (!gunAnimation->IsPlaying(Gun().arrivalClip)) gunAnimation->Play(Gun().arrivalClip);
  }
}

void MainGunPart::FireUniqueWeapon() {
  BossVehicle* boss = Boss();
  if (!fireEvent || !boss) return;
  fireEvent->bossLevel = boss->bossLevel;
  fireEvent->StartRoutine("FireUnique", fireEvent->FireUnique());
}

void MainGunPart::CanFireAgainRegularAttack() {
  if (fireEvent) fireEvent->dontFire = false;
}

void MainGunPart::DestroyBoss() {
  CallBoss("DestroyBoss", [](BossVehicle& b) { b.DestroyBoss(); });
}

bool MainGunPart::CanFall() const { return Run().kobbinPlane.health > 0; }

// Both firing timers are stopped and the colliders go off, so the wreck neither shoots on nor
// takes hits while the boss's own end waits 0.15 s.
void MainGunPart::Fall() {
  PayStars(kGunStarsMin, kGunStarsMax);
  continuousDamage = false;
  SetHits(false);
  CancelInvoke("FireUniqueWeapon");
  SetCollidersOn(false);
  ShowLooks(description_.wreck);
  if (fireEvent) fireEvent->TurnOffLasers();
  if (KobbinPlane* plane = Peer<KobbinPlane>()) plane->invincible = true;
  if (Gun().explodes && explosion) explosion->SetActive(true);
  Invoke("DestroyBoss", kBossFallsAfter);
  CancelInvoke("MainGunFire");
  if (fireEvent) fireEvent->DisableUniqueWeapon();
}
