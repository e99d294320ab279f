#pragma once
// Part of every run: the reminders that fell due while the game was away are shown at launch,
// and those that fall due while it runs (in the background) within a few seconds.

#include <memory>

#include "platform/engine/Engine.h"

namespace kp::services {

std::unique_ptr<EngineModule> CreateServicesModule();

}  // namespace kp::services
