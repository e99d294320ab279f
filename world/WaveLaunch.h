#pragma once
// What a wave and a boss salvo share: a launch slot's flight is the default clip of the slot's
// first child; the whole launch lasts until the first slot's flight has run after the last
// launch.

#include <string>

#include "platform/engine/Object.h"

namespace world {

// Readies every slot's flight at creation, so that a launch looks nothing up.
void PrepareSlots(const kp::Object& root);
// Plays the default clip of the slot's first child; false when it has none to play.
bool LaunchSlot(kp::Object* slot);
// The length of the default clip of child 0's first child of `root`; 0 when there is none.
float FirstFlightLength(const kp::Object& root);

// The field check of a time between two launches: empty when it is 0 or more seconds.
std::string CheckSecondsBetween(float seconds);

// How long a wave stays after its last launch, beyond its first flight.
inline constexpr float kAfterLastFlight = 0.5f;

}  // namespace world
