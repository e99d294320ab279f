// 16-bit PCM WAV files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "audio.h"

namespace sfx {

// Writes the channels (all the same length, one or two) interleaved at kSampleRate. Returns an
// empty string, or what went wrong.
std::string writeWav(const std::filesystem::path& path, const std::vector<Buffer>& channels);

}  // namespace sfx
