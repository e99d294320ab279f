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
// SDL's audio thread sleeps for two buffers before a device closes, to let the last sound play
// out. Nothing is heard from the dummy driver, so its buffer is short and closing is quick.
constexpr int kDummyBufferFrames = 256;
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

// Forces the driver for the next audio init, over whatever the environment asks for. Hints are
// only ever changed on the game's thread, never while the device is being opened elsewhere.
void ForceDriver(const char* name) {
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
}
}  // namespace

AudioOutput::Result AudioOutput::TryOpen(int bufferFrames) {
  Result r;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    r.error = SDL_GetError();
    return r;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, bufferFrames) != 0) {
    r.error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return r;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  r.driver = name ? name : "";
  r.ok = true;
  // The mixer marks a paused channel with SDL's tick count, which is still 0 during the first
  // millisecond after SDL starts: a pause then would not hold. Let the clock move first.
  while (SDL_GetTicks64() == 0) SDL_Delay(1);
  return r;
}

void AudioOutput::Take(const Result& r) {
  open_ = r.ok;
  driver_ = r.driver;
}

bool AudioOutput::Fallback(const std::string& why, bool headless) {
  std::string first = why;
  Result r;
  if (!headless) {
    // No usable device (no sound card, no server, an unknown driver asked for): play into the
    // dummy driver so the game runs the same, only silently.
    ForceDriver(kDummyDriver);
    r = TryOpen(kDummyBufferFrames);
    if (r.ok)
      Log::Warn("audio: no usable sound device (" + first + "); the game runs without sound");
  }
  // Leave the driver choice to the environment again for whoever opens audio next.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!r.ok)
    Log::Warn("audio: cannot open even the dummy sound driver (" + (headless ? first : r.error) +
              "); the game runs without sound");
  Take(r);
  return r.ok;
}

bool AudioOutput::Open(bool headless) {
  if (open_) return true;
  if (opening_) return WaitOpen();
  if (headless)
    ForceDriver(kDummyDriver);
  else
    SilenceAlsa();
  Result r = TryOpen(headless ? kDummyBufferFrames : kBufferFrames);
  if (!r.ok) return Fallback(r.error, headless);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  Take(r);
  return true;
}

void AudioOutput::BeginOpen(bool headless) {
  if (headless || open_ || opening_) {
    if (!opening_) Open(headless);
    return;
  }
  SilenceAlsa();
  opening_ = true;
  openerDone_.store(false, std::memory_order_relaxed);
  opener_ = SDL_CreateThread(
      [](void* data) {
        auto* self = static_cast<AudioOutput*>(data);
        self->openerResult_ = TryOpen(kBufferFrames);
        self->openerDone_.store(true, std::memory_order_release);
        return 0;
      },
      "kp-audio-open", this);
  if (!opener_) {
    // No thread to spare: open here and now.
    opening_ = false;
    Open(false);
  }
}

void AudioOutput::FinishOpening() {
  SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
  opening_ = false;
  if (openerResult_.ok)
    Take(openerResult_);
  else
    Fallback(openerResult_.error, false);
  openerResult_ = Result{};
}

bool AudioOutput::Poll() {
  if (!opening_ || !openerDone_.load(std::memory_order_acquire)) return false;
  FinishOpening();
  return true;
}

bool AudioOutput::WaitOpen() {
  if (opening_) FinishOpening();
  return open_;
}

void AudioOutput::Close() {
  if (opening_) {
    // Quitting while the device is still being looked for: let the search end, then close.
    SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
    opening_ = false;
    Take(openerResult_);
    openerResult_ = Result{};
  }
  if (!open_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  driver_.clear();
}

}  // namespace kp
