#include "platform/audio/SoundBank.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/AudioOutput.h"
#include "platform/engine/Log.h"

namespace kp {

namespace {

// With the output closed the samples are not kept, but the file is still checked and measured
// so that a silent run keeps the same clip lengths and "is playing" answers.
bool Measure(const std::string& path, double& seconds, std::string& error) {
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length)) {
    error = SDL_GetError();
    return false;
  }
  double bytesPerSecond =
      static_cast<double>(format.freq) * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
  seconds = bytesPerSecond > 0 ? length / bytesPerSecond : 0;
  SDL_FreeWAV(buffer);
  return true;
}

}  // namespace

SoundBank::~SoundBank() {
  for (auto& [path, clip] : clips_)
    if (clip && clip->chunk) Mix_FreeChunk(clip->chunk);
}

const SoundClip* SoundBank::Load(const std::string& path, const std::string& user) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second.get();
  auto clip = std::make_unique<SoundClip>();
  clip->path = path;
  std::string error;
  bool ok = false;
  if (output_.IsOpen()) {
    clip->chunk = Mix_LoadWAV(path.c_str());
    if (clip->chunk) {
      ok = true;
      clip->seconds =
          output_.BytesPerSecond() > 0 ? clip->chunk->alen / output_.BytesPerSecond() : 0;
    } else {
      error = Mix_GetError();
    }
  } else {
    ok = Measure(path, clip->seconds, error);
  }
  if (!ok) {
    Log::Warn("sound file " + path + " (" + user + "): cannot be loaded: " + error +
              "; it stays silent");
    clip.reset();
  }
  return (clips_[path] = std::move(clip)).get();
}

size_t SoundBank::LoadedCount() const {
  size_t n = 0;
  for (auto& [path, clip] : clips_) n += clip != nullptr;
  return n;
}

}  // namespace kp
