#pragma once
// The binary's "--stage N": a run that starts at stage N as a checkpoint start would, with the
// boss levels of the checkpoint table and the stage scene the checkpoint starts' shuffle picks
// (unless --scene names one).

#include <vector>

#include "platform/app/Runner.h"

inline constexpr unsigned long long kHighestStartStage = 9999;

std::vector<kp::GameOption> GameOptions();

// The run as a start at `stage` sets it up; the scene to start in when `scene` is empty.
void SetUpStageStart(int stage, std::string& scene);
