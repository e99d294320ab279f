// The list of every clip the game plays and how each one is finished.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio.h"

namespace sfx {

enum class ClipKind {
  Effect,  // mono one-shot: trimmed, faded at the edges, peaks at -3 dBFS
  Loop,    // mono seamless loop: left whole, peaks at -3 dBFS
  Music,   // stereo seamless loop: left whole, peaks at -6 dBFS
};

struct Clip {
  std::string_view name;  // file name without ".wav"
  ClipKind kind;
  Buffer (*effect)();  // for Effect and Loop
  Stereo (*music)();   // for Music
};

std::span<const Clip> allClips();

// Renders and finishes a clip: the channels ready to be written. Throws std::runtime_error when
// the clip comes out empty or with broken samples, or its score cannot be read.
std::vector<Buffer> renderClip(const Clip& clip);

}  // namespace sfx
