#pragma once
// The "Woods" scene in an engine of a benchmark, with the modules a flight runs with.

#include <string>

#include "platform/engine/Engine.h"

namespace bench {

// Adds sound, animation and physics to `engine` and loads "Woods"; false, with the reason in
// `error`, when it does not load.
bool LoadWoods(kp::Engine& engine, std::string* error);

// Starts play and puts the finger down over the upper half: the events of the held finger, to
// send every frame from now on (the guns keep firing and time runs at full speed).
kp::InputEvents TakeOff(kp::Engine& engine);

}  // namespace bench
