/*
 * Launches a super weapon from its table row and switches it off again after a delay. The Start
 * methods read the row's duration and pass it to LaunchSuperWeapon, which shows the object,
 * applies the row's side effects and starts TurnOffWeapon. That routine works on activeWeapon, the
 * state shared between launch and shutdown, so it ends whichever weapon is active when its wait is
 * over.
 */
#include "plane/SuperWeapons.h"

#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Time.h"
#include "shell/SoundManager.h"

namespace {

using Tables = profile::StatTables;

// The blades fly on for a moment after their time is up.
float BladesSeconds(const Tables& t) { return t.bladesDuration + 1.5f; }

// Rows must keep the order of SuperWeaponIndex, because lookups by index rely on it. The two
// durations can differ: a laser's tap duration is 2 s whatever the tables say, while the blades
// use bladesDuration + 1.5 s both ways.
const SuperWeapon kWeapons[kSuperWeaponCount] = {
    {"WeaponLaser", &PlaneManager::weaponLaser, true, false, false,
     [](const Tables& t) { return t.laserDuration; }, [](const Tables&) { return 2.0f; },
     &SoundManager::Play_LaunchLaser},
    {"WeaponTesla", &PlaneManager::weaponTesla, true, false, false,
     [](const Tables& t) { return t.teslaDuration; }, [](const Tables&) { return 4.0f; },
     &SoundManager::Play_LaunchTesla},
    {"WeaponBlades", &PlaneManager::weaponBlades, false, false, true, &BladesSeconds,
     &BladesSeconds, &SoundManager::Play_LaunchBlades},
    {"WeaponBomb", &PlaneManager::weaponBomb, true, true, false, [](const Tables&) { return 1.0f; },
     [](const Tables&) { return 1.0f; }, &SoundManager::Play_LaunchBomb},
};

void PlayDefault(kp::Object* o) {
  if (!o) return;
  if (auto* a = o->Get<kp::Animation>()) a->Play();
}

}  // namespace

const SuperWeapon& SuperWeaponAt(SuperWeaponIndex i) { return kWeapons[i]; }

const SuperWeapon* SuperWeaponWithIcon(std::string_view name) {
  for (const SuperWeapon& w : kWeapons)
    if (name == w.icon) return &w;
  return nullptr;
}

void PlaneManager::ShowWeapon(kp::Ptr<kp::Object>& weapon) {
  activeWeapon = weapon;
  if (weapon) weapon->SetActive(true);
}

void PlaneManager::LaunchSuperWeapon(const SuperWeapon& w, float seconds, bool withSound) {
  kp::Ptr<kp::Object>& weapon = this->*w.object;
  if (w.stopsGuns) isShooting = false;
  if (w.atPlane && weapon) weapon->transform.SetPosition(transform().Position());
  ShowWeapon(weapon);
  if (w.activates && weapon) weapon->SendMessage("Activate");
  if (w.atPlane)
    if (kp::Camera* main = kp::Camera::Main()) PlayDefault(main->GetObject());  // screen shake
  if (withSound)
    if (SoundManager* sound = SoundManager::Instance()) (sound->*w.launchSound)();
  // TurnOffWeapon clears this only while it is still 1, so another value set meanwhile survives.
  dontSlowTime = 1;
  StartRoutine("TurnOffWeapon", TurnOffWeapon(seconds));
}

void PlaneManager::StartLaser() {
  LaunchSuperWeapon(kWeapons[kLaser], kWeapons[kLaser].seconds(*Run().kobbinPlane.tables), true);
}
void PlaneManager::StartTesla() {
  LaunchSuperWeapon(kWeapons[kTesla], kWeapons[kTesla].seconds(*Run().kobbinPlane.tables), true);
}
void PlaneManager::StartBlades() {
  LaunchSuperWeapon(kWeapons[kBlades], kWeapons[kBlades].seconds(*Run().kobbinPlane.tables), true);
}
void PlaneManager::StartBomb() {
  LaunchSuperWeapon(kWeapons[kBomb], kWeapons[kBomb].seconds(*Run().kobbinPlane.tables), true);
}

kp::Routine PlaneManager::TurnOffWeapon(float time) {
  co_await kp::Seconds(time);
  if (!activeWeapon) co_return;
  // The laser's beam draws back before it goes.
  if (activeWeapon->name.find("Laser") != std::string::npos) {
    kp::Object* beam = activeWeapon->Child(0);
    kp::Animation* anim = beam ? beam->Get<kp::Animation>() : nullptr;
    if (anim) {
      if (auto* state = anim->State("LaserLaunch")) {
        // Play keeps the time set here, so with speed -1 the clip runs backwards from its end.
        state->SetNormalizedTime(1);
        state->speed = -1;
      }
      anim->Play("LaserLaunch");
    }
    co_await kp::Seconds(0.6f);
    if (anim)
      if (auto* state = anim->State("LaserLaunch")) {
        // The state is put back to forward play from 0 for the next launch.
        state->SetTime(0);
        state->speed = 1;
      }
  }
  // A plane with no health left does not resume firing. With a 5 s laser the guns return at about
  // 5.6 s and the object is hidden at about 5.85 s.
  if (Run().kobbinPlane.health > 0) isShooting = true;
  co_await kp::Seconds(0.25f);
  if (activeWeapon && activeWeapon->ActiveSelf()) activeWeapon->SetActive(false);
  activeWeapon = nullptr;
  if (dontSlowTime == 1) dontSlowTime = 0;
}
