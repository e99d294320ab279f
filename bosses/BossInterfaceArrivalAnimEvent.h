#pragma once
// The boss banner's events for the interface: the boss's health bar slides in, and the
// boss-time sound.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class BossInterfaceArrivalAnimEvent : public kp::Component {
  KP_COMPONENT(BossInterfaceArrivalAnimEvent)
  // Plays the default clip of "BossHealthArmorScoreHolder/AnimationHolder".
  void BossInterfaceShow();
  void BossTimeSound();
};
