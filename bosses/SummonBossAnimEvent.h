#pragma once
// The events of the "BossTime" banner's clip: the boss-time sound as it comes in, the boss
// called in as it leaves (as `LevelGenerator::CallBoss` does), and the banner put away.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

class SummonBossAnimEvent : public kp::Component, public RunMember {
  KP_COMPONENT(SummonBossAnimEvent)
  void SummonBoss();
  void HideBossText();
  void BossTimeSound();
};
