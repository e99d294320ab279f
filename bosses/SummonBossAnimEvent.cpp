/*
 * Turns three clip events into calls on the LevelGenerator and the SoundManager, each looked up
 * when its event comes and skipped when absent. Only SummonBoss heeds the tutorial flag, and the
 * sound plays only while soundOn is 1.
 */
#include "bosses/SummonBossAnimEvent.h"

#include "shell/SoundManager.h"
#include "world/LevelGenerator.h"

KP_REGISTER(SummonBossAnimEvent) {
  t.Op("SummonBoss", &SummonBossAnimEvent::SummonBoss);
  t.Op("HideBossText", &SummonBossAnimEvent::HideBossText);
  t.Op("BossTimeSound", &SummonBossAnimEvent::BossTimeSound);
}

void SummonBossAnimEvent::SummonBoss() {
  if (!NoTutorial()) return;
  if (LevelGenerator* g = Peer<LevelGenerator>()) g->CallBoss();
}

void SummonBossAnimEvent::HideBossText() {
  if (LevelGenerator* g = Peer<LevelGenerator>()) g->HideBossText();
}

void SummonBossAnimEvent::BossTimeSound() {
  if (SoundManager* sound = SoundManager::Instance(); sound && SoundManager::soundOn == 1)
    sound->Play_BossTime();
}
