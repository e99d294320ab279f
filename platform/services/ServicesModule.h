#pragma once
// Part of every run: the reminders that fall due while the game runs (in the background) are
// shown within ten seconds. Those that fell due while it was closed are shown by the session at
// launch.

#include <memory>

#include "platform/engine/Engine.h"

namespace kp::services {

std::unique_ptr<EngineModule> CreateServicesModule();

}  // namespace kp::services
