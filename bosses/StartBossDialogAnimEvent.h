#pragma once
// A clip event of the boss banner's sequence: brings in the commander's speech bubble with the
// pop-up sound, which opens the pre-fight dialog.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class StartBossDialogAnimEvent : public kp::Component {
  KP_COMPONENT(StartBossDialogAnimEvent)
  void StartConversationBetweenBossAndKobbin();
};
