#include "platform/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "platform/engine/Log.h"

namespace kp {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr const char* kDummyDriver = "dummy";

// ALSA writes its own lines to stderr when there is no sound card, before SDL reports the
// failure; that failure is ours to report, once. SDL loads ALSA at run time, so we do the same
// and hand it a handler that drops them.
void AlsaSilent(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return;  // no ALSA on this machine: nothing to silence (kept open otherwise)
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
    set(&AlsaSilent);
}

// Forces the driver for the next audio init, over whatever the environment asks for.
void ForceDriver(const char* name) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
}
}  // namespace

bool AudioOutput::TryOpen(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  bytesPerSecond_ = static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  open_ = true;
  // The mixer marks a paused channel with SDL's tick count, which is still 0 during the first
  // millisecond after SDL starts: a pause then would not hold. Let the clock move first.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  return true;
}

bool AudioOutput::Open(bool headless) {
  if (open_) return true;
  std::string error;
  if (headless)
    ForceDriver(kDummyDriver);
  else
    SilenceAlsa();
  bool ok = TryOpen(error);
  if (!ok && !headless) {
    // No usable device (no sound card, no server, an unknown driver asked for): play into the
    // dummy driver so the game runs the same, only silently.
    std::string first = error;
    ForceDriver(kDummyDriver);
    ok = TryOpen(error);
    if (ok) Log::Warn("audio: no usable sound device (" + first + "); the game runs without sound");
  }
  // Leave the driver choice to the environment again for whoever opens audio next.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!ok)
    Log::Warn("audio: cannot open even the dummy sound driver (" + error +
              "); the game runs without sound");
  return ok;
}

void AudioOutput::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  driver_.clear();
  bytesPerSecond_ = 0;
}

}  // namespace kp
