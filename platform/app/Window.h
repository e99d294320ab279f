#pragma once

#include "platform/app/Runner.h"

namespace kp {

// Runs the game in a window for a player; explains what to do when there is no display.
int RunWindow(const RunOptions& options);

}  // namespace kp
