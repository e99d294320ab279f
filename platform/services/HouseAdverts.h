#pragma once
// The desktop's adverts (house adverts over the running scene) and push client (a recorded
// no-op with its log line).

#include <memory>

#include "platform/services/Adverts.h"
#include "platform/services/Push.h"

namespace kp::services {

std::unique_ptr<AdvertService> MakeHouseAdverts();
std::unique_ptr<PushService> MakeDesktopPush();

}  // namespace kp::services
