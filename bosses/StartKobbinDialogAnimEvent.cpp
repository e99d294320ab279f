/*
 * Tests the run's kobbinCanSpeak flag before anything else, so while it is false neither the
 * bubble clip nor the sound starts. The sound also needs a SoundManager instance.
 */
#include "bosses/StartKobbinDialogAnimEvent.h"

#include "bosses/DialogTyping.h"
#include "shell/SoundManager.h"

KP_REGISTER(StartKobbinDialogAnimEvent) {
  t.NeedsClip("KobbinDialogHolder/AnimationHolder", "DialogArrivalKobbin");
  t.Op("StartKobbinAnswer", &StartKobbinDialogAnimEvent::StartKobbinAnswer);
}

void StartKobbinDialogAnimEvent::StartKobbinAnswer() {
  if (!Run().dialogKobbin.kobbinCanSpeak) return;
  dialog::PlayBubble("KobbinDialogHolder", "DialogArrivalKobbin");
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_DialogPopupArrival();
}
