#pragma once
// The binary's "--autopilot": the autopilot's finger is every frame's pointer.

#include "platform/app/Runner.h"

kp::GameOption AutopilotOption();
