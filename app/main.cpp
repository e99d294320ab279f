// The game binary: a window for players, headless runs for tests and tools.
#include "platform/app/Runner.h"
#include "shell/GameCommands.h"
#include "shell/StageOption.h"

int main(int argc, char** argv) { return kp::RunMain(argc, argv, GameCommands(), GameOptions()); }
