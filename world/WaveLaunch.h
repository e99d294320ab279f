#pragma once
// What a wave and a boss salvo share: a launch slot's flight is the default clip of the slot's
// first child; the whole launch lasts until the first slot's flight has run after the last
// launch.

#include "platform/engine/Object.h"

namespace world {

// Plays the default clip of the slot's first child; false when it has none to play.
bool LaunchSlot(kp::Object* slot);
// The length of the default clip of child 0's first child of `root`; 0 when there is none.
float FirstFlightLength(const kp::Object& root);

// How long a wave stays after its last launch, beyond its first flight.
inline constexpr float kAfterLastFlight = 0.5f;

}  // namespace world
