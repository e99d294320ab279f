#pragma once
// Starts the push-notification client once, with the build's push application id (the setting
// "pushAppId"); a notification that arrives while the game runs is still shown by the system.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class PushNotificationInit : public kp::Component {
  KP_COMPONENT(PushNotificationInit)
 public:
  void Start() override;
};
