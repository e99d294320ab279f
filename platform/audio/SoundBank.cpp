#include "platform/audio/SoundBank.h"

#include <SDL_mixer.h>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/WavHeader.h"
#include "platform/engine/Log.h"

namespace kp {

SoundBank::~SoundBank() {
  for (auto& [path, clip] : clips_) {
    if (!clip) continue;
    if (clip->chunk) Mix_FreeChunk(clip->chunk);
    if (clip->music) Mix_FreeMusic(clip->music);
  }
}

const SoundClip* SoundBank::Load(const std::string& path, const std::string& user) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second.get();
  auto clip = std::make_unique<SoundClip>();
  clip->path = path;
  std::string error;
  if (!ReadWavLength(path, clip->seconds, error)) {
    Log::Warn("sound file " + path + " (" + user + "): cannot be loaded: " + error +
              "; it stays silent");
    clip.reset();
  }
  return (clips_[path] = std::move(clip)).get();
}

bool SoundBank::Ready(const SoundClip& c, bool music) {
  if (!output_.IsOpen()) return false;
  auto it = clips_.find(c.path);
  if (it == clips_.end() || it->second.get() != &c) return false;
  SoundClip& clip = *it->second;
  if (music ? clip.music != nullptr : clip.chunk != nullptr) return true;
  if (clip.failed) return false;
  if (music)
    clip.music = Mix_LoadMUS(clip.path.c_str());
  else
    clip.chunk = Mix_LoadWAV(clip.path.c_str());
  if (music ? clip.music != nullptr : clip.chunk != nullptr) return true;
  clip.failed = true;
  Log::Warn("sound file " + clip.path + ": cannot be played: " + Mix_GetError() +
            "; it stays silent");
  return false;
}

size_t SoundBank::LoadedCount() const {
  size_t n = 0;
  for (auto& [path, clip] : clips_) n += clip != nullptr;
  return n;
}

size_t SoundBank::InMemoryCount() const {
  size_t n = 0;
  for (auto& [path, clip] : clips_) n += clip && (clip->chunk || clip->music);
  return n;
}

}  // namespace kp
