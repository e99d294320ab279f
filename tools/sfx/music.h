// The game's four looping tunes, one file each.
#pragma once

#include "audio.h"

namespace sfx {

Stereo menuMusic();
Stereo gameplayMusic();
Stereo bossMusic();
Stereo comicMusic();

}  // namespace sfx
