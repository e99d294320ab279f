#pragma once

#include "platform/app/Runner.h"

namespace kp {

// Runs the game without a window: fixed frames, scripted input, tree dumps and screenshots.
int RunHeadless(const RunOptions& options);

}  // namespace kp
