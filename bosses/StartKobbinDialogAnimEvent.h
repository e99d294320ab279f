#pragma once
// A clip event of the commander's departing bubble: brings in the hero's answer with the pop-up
// sound, unless the hero is kept quiet (the tutorial).

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

class StartKobbinDialogAnimEvent : public kp::Component, public RunMember {
  KP_COMPONENT(StartKobbinDialogAnimEvent)
  void StartKobbinAnswer();
};
