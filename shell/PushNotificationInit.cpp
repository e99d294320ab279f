/*
 * Hands the configured application id to the push client when the component starts.
 */
#include "shell/PushNotificationInit.h"

#include "platform/services/Push.h"
#include "platform/services/Settings.h"

KP_REGISTER(PushNotificationInit) {}

void PushNotificationInit::Start() {
  kp::services::Push().Start(kp::services::Setting("pushAppId"), true);
}
