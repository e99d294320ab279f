#include "shell/GameCommands.h"

std::vector<kp::Command> GameCommands() { return {}; }
