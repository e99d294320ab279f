/*
 * Starts the bubble's arrival clip through the shared dialog helper, then plays the pop-up sound
 * if a SoundManager exists. Registration declares the clip that the holder must carry.
 */
#include "bosses/StartBossDialogAnimEvent.h"

#include "bosses/DialogTyping.h"
#include "shell/SoundManager.h"

KP_REGISTER(StartBossDialogAnimEvent) {
  t.NeedsClip("BossDialogHolder/AnimationHolder", "DialogArrivalBoss");
  t.Op("StartConversationBetweenBossAndKobbin",
       &StartBossDialogAnimEvent::StartConversationBetweenBossAndKobbin);
}

void StartBossDialogAnimEvent::StartConversationBetweenBossAndKobbin() {
  dialog::PlayBubble("BossDialogHolder", "DialogArrivalBoss");
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_DialogPopupArrival();
}
