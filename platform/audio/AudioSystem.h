#pragma once
// The game's sound: opens the output, keeps the loaded clips and gives every playing source a
// mixing channel of its own.
//
// "Is playing" is kept by the game, not read back from the mixer: a clip counts as playing for
// its length in unscaled game time, counted in whole frames from the frame after the one it was
// started in. The count holds while the source is paused (a paused source is not playing) and
// while the application is in the background (its sources still are). Because frames have a
// fixed length, headless and in a window alike, the answer is the same on every run and every
// machine, with a real device, the dummy driver or no output at all. The time scale does not
// slow sounds down, so it does not stretch that count either. When the count runs out the
// channel is stopped (the mixer has normally finished it by then).
//
// Sources marked `isMusic` stream from their file instead of being decoded. The mixer streams one
// piece of music at a time: the music source played last has the stream, and one it took the
// stream from goes on counting as playing, silently, until it is stopped or played again.
//
// A window opens the output in the background. Until it is ready everything is counted as
// usual; when it is, every source still playing starts sounding from the beginning of its clip
// (the game's count is not changed, so a one-shot is cut where its count ends, and one that has
// already ended is not heard at all).

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ptr.h"

namespace kp {

class AudioSource;

class AudioSystem : public EngineModule {
 public:
  static constexpr int kMinChannels = 64;

  explicit AudioSystem(const EngineConfig& config);
  ~AudioSystem() override;

  // Whether sound goes to an output (a device or the dummy driver). Closed, everything is
  // still counted the same, only nothing is mixed.
  bool OutputOpen() const { return output_.IsOpen(); }
  // Whether the output is still being opened in the background.
  bool OutputOpening() const { return output_.Opening(); }
  // Waits for a background opening and hands the playing sources over to it.
  void WaitForOutput();
  const std::string& Driver() const { return output_.Driver(); }

  // Reads, on a worker thread, the samples of every sound effect the scene's sources name (the
  // inactive ones' too), once the output is open.
  void SceneBuilt(Scene& scene) override;
  // Waits until those samples are read (benchmarks start measuring after it).
  void FinishPrefetch();

  // A sound file, loaded once; null when it cannot be loaded (logged once, naming `user`).
  const SoundClip* LoadClip(const std::string& path, const std::string& user);
  size_t LoadedClipCount() const { return bank_.LoadedCount(); }
  // Clips whose samples are in memory or whose stream is open: only those played so far.
  size_t ClipsInMemory() const { return bank_.InMemoryCount(); }

  // The source's side of AudioSource; see there.
  void Play(AudioSource& source, const SoundClip& clip);
  void Stop(AudioSource& source);
  void Pause(AudioSource& source);
  void UnPause(AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  bool IsPaused(const AudioSource& source) const;
  // Gives the source's current `volume` to its channel.
  void ApplyVolume(const AudioSource& source);

  // Application pause: every channel holds; resuming restarts those the game had not paused.
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return appPaused_; }

  int ChannelCount() const { return static_cast<int>(voices_.size()); }
  int ChannelsInUse() const;

  // What the mixer itself reports for the source's channel, for checks and tools.
  struct MixerChannel {
    bool assigned = false;  // the source owns a channel and the mixer has its clip
    bool sounding = false;  // the mixer is still playing it
    bool paused = false;
    int volume = 0;  // 0..128
  };
  MixerChannel MixerState(const AudioSource& source) const;
  // Channels the mixer is playing right now, whoever owns them.
  int MixerChannelsSounding() const;

  // Counts the frame for every playing clip, ends finished ones, follows volume changes and
  // frees the channels of sources that are gone.
  void AfterLateUpdate() override;

 private:
  struct Voice {
    Ptr<AudioSource> owner;
    const AudioSource* ownerId = nullptr;  // null: the channel is free
    const SoundClip* clip = nullptr;
    double elapsed = 0;     // unscaled seconds played
    long countedFrame = 0;  // the last frame added to `elapsed`
    bool loop = false;
    bool paused = false;
    bool music = false;      // streams instead of playing decoded samples
    bool streaming = false;  // this music has the stream (kept while the output is closed too)
    int mixVolume = -1;      // the volume the mixer has, 0..128
  };

  Voice* Find(const AudioSource& source);
  const Voice* Find(const AudioSource& source) const;
  int FreeChannel();
  void Release(int channel);
  bool Mixing(const Voice& v) const {
    if (!output_.IsOpen() || !v.clip) return false;
    return v.music ? v.streaming && v.clip->music != nullptr : v.clip->chunk != nullptr;
  }
  // Hands a voice to the mixer, from its clip's start, with its volume and pause.
  void StartMixing(int channel);
  void HaltMixing(int channel);
  void MixPause(int channel, bool pause);
  void SetMixVolume(int channel, int volume);
  // Takes over an output that has finished opening in the background.
  void TakeOutput();

  AudioOutput output_;
  SoundBank bank_{output_};
  std::vector<Voice> voices_;  // index = mixing channel
  bool appPaused_ = false;
  std::vector<const SoundClip*> prefetchWhenOpen_;  // named before the output was ready
};

std::unique_ptr<EngineModule> CreateAudioModule(const EngineConfig& config);

}  // namespace kp
