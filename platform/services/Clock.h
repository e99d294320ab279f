#pragma once
// The wall clock the game reads for calendar matters (the daily rewards, the time of leaving).
// A run may fix its start (`--now`, tests); the time then runs on from there.

#include <ctime>

namespace kp::services {

// Local wall-clock time now, as seconds since the epoch.
std::time_t Now();
// From now on `Now()` starts from `start`.
void SetNow(std::time_t start);

}  // namespace kp::services
