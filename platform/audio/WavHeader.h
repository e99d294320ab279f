#pragma once
// The length of a WAV file from its header alone, without reading the samples.

#include <string>

namespace kp {

// Seconds of sound in the PCM or float WAV file at `path`. False with `error` when the file is
// absent or not a WAV file the mixer can play.
bool ReadWavLength(const std::string& path, double& seconds, std::string& error);

}  // namespace kp
