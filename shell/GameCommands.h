#pragma once
// The game's own commands of the binary, beside playing ("profile show").

#include <vector>

#include "platform/app/Runner.h"

std::vector<kp::Command> GameCommands();
