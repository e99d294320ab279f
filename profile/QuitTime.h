#pragma once
// "VremeQuit": the local date and time the player last left the menus or the game, in the
// one text form the game writes and reads back ("12/23/2024 10:00:00", month first).

#include <ctime>
#include <string>

namespace profile {

std::string LocalDateTimeText(std::time_t when);
// Sets "VremeQuit" to now (no flush).
void StampQuitTime();

}  // namespace profile
