#pragma once
// A new player's profile, from the MenuManager defaults, in record order.

#include "profile/RecordCodec.h"

namespace profile {

Levels DefaultLevels();
Purse DefaultPurse();  // the best score of a new profile is always 0

}  // namespace profile
