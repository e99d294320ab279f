/*
 * Answers a clip's events by passing them on: to the parent object as a message, to the sound
 * manager as a sound, or to a dialog's animation. It keeps no state and looks up its targets at
 * each event.
 */
#include "bosses/BossReady.h"

#include "menus/PopUpParts.h"
#include "platform/engine/Engine.h"
#include "shell/SoundManager.h"

KP_REGISTER(BossReady) {
  t.Op("Ready", &BossReady::Ready);
  t.Op("BossPlaneArrival", &BossReady::BossPlaneArrival);
  t.Op("BossPlaneMovement", &BossReady::BossPlaneMovement);
  t.Op("StopPlaneMovementSound", &BossReady::StopPlaneMovementSound);
  t.Op("SenseiExplanation", &BossReady::SenseiExplanation);
}

void BossReady::Ready() {
  if (kp::Object* boss = object().Parent()) boss->SendMessage("FireAway");
  if (SoundManager* sound = SoundManager::Instance(); sound && SoundManager::musicOn == 1)
    sound->Play_BossMusic();
}

bool BossReady::PlaneWithSound() const {
  kp::Object* boss = object().Parent();
  // The match is case-sensitive and may sit anywhere in the name: "BossPlane2" passes, "Bossplane"
  // does not. An object without a parent counts as no plane.
  return boss && boss->name.find("Plane") != std::string::npos && SoundManager::soundOn == 1;
}

void BossReady::BossPlaneArrival() {
  if (SoundManager* sound = SoundManager::Instance(); sound && PlaneWithSound())
    sound->Play_BossPlaneArrival();
}

void BossReady::BossPlaneMovement() {
  if (SoundManager* sound = SoundManager::Instance(); sound && PlaneWithSound())
    sound->Play_BossPlaneMovement();
}

void BossReady::StopPlaneMovementSound() {
  if (SoundManager* sound = SoundManager::Instance(); sound && PlaneWithSound())
    sound->Stop_BossPlaneMovement();
}

void BossReady::SenseiExplanation() {
  if (kp::Object* holder = kp::Engine::Current().Find("BossDialogHolder"))
    popups::Play(holder->Find("AnimationHolder"), "DialogArrivalSenseiShop");
  // Does not depend on the holder: the sound is asked for even when no dialog was found.
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_DialogPopupArrival();
}
