#pragma once
// The wall clock the game reads for calendar matters (the daily rewards, the time of leaving).
// A run may fix its start (`--now`, tests); the time then runs on from there: in real seconds
// in a window, in game seconds (the fixed frame time) headless, so that headless runs repeat.

#include <ctime>
#include <optional>
#include <string>

namespace kp::services {

// Local wall-clock time now, as seconds since the epoch.
std::time_t Now();
// From now on `Now()` starts from `start` and runs on in real seconds.
void SetNow(std::time_t start);
// From now on `Now()` is `start` plus the running engine's unscaled game time.
void SetNowFollowingGameTime(std::time_t start);
// Back to the system clock.
void UseSystemClock();
// "YYYY-MM-DDTHH:MM:SS" read as local time; nothing for any other text or a date that does not
// exist (2026-02-30, 25:00:00).
std::optional<std::time_t> ParseLocalDateTime(const std::string& text);

}  // namespace kp::services
