#pragma once
// The events of the "BossTime" banner's clip: the boss-time sound as it comes in, the boss
// called in as it leaves (as `LevelGenerator::CallBoss` does; not while the tutorial holds the
// boss back), and the banner put away.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

class SummonBossAnimEvent : public kp::Component, public RunMember {
  KP_COMPONENT(SummonBossAnimEvent)
  void SummonBoss();
  void HideBossText();
  void BossTimeSound();
  // Whether the boss may be called in: the dialog's "no tutorial" flag, which the tutorial
  // clears for part of its timeline.
  bool NoTutorial() const { return Run().dialogKobbin.noTutorial; }
};
