/*
 * Keeps one voice per mixer channel and decides from its own frame count when a sound ends. Play
 * takes a channel, fills in the voice and passes it to StartMixing; AfterLateUpdate then adds up
 * the frames and releases voices that are finished or have lost their owner. An output opened in
 * the background is picked up there or in WaitForOutput, and TakeOutput then starts the voices
 * already counting. A source's channel_ and its voice's ownerId refer to each other, and Release
 * clears both.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"

namespace kp {

namespace {
// Slack in seconds for rounding in the summed frame times. Without it, 60 frames of 1/60 s could
// add up to just under 1.0 and a one-second clip would last a frame longer.
constexpr double kEndEpsilon = 1e-9;

// Rounds to the mixer's whole steps, 0 to 128: 0.5 gives 64 and 0.3 (38.4) gives 38.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioSystem::AudioSystem(const EngineConfig& config) {
  output_.BeginOpen(config.headless);
  // With the output still opening, the voices are sized without asking the mixer; TakeOutput
  // allocates the real channels later.
  int channels = kMinChannels;
  if (output_.IsOpen()) channels = Mix_AllocateChannels(kMinChannels);
  voices_.resize(static_cast<size_t>(channels));
}

AudioSystem::~AudioSystem() {
  // Releasing also sets channel_ back to -1 in sources that outlive the module.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].ownerId) Release(static_cast<int>(i));
  if (output_.IsOpen()) Mix_AllocateChannels(0);
  // The bank frees its chunks before the output closes: members go in reverse order.
}

void AudioSystem::WaitForOutput() {
  if (!output_.Opening()) return;
  output_.WaitOpen();
  TakeOutput();
}

void AudioSystem::SceneBuilt(Scene& scene) {
  std::vector<const SoundClip*> clips;
  // The lambda gets itself as an argument because it cannot name itself to recurse. Clip() reads
  // any header not yet known on this thread; only the samples are left to the worker.
  auto effectsUnder = [&clips](const Object& o, auto& self) -> void {
    for (const auto& c : o.Components())
      if (auto* source = dynamic_cast<const AudioSource*>(c.get()); source && !source->isMusic)
        if (const SoundClip* clip = source->Clip()) clips.push_back(clip);
    for (int i = 0; i < o.ChildCount(); ++i) self(*o.Child(i), self);
  };
  for (int i = 0; i < scene.RootCount(); ++i) effectsUnder(*scene.Root(i), effectsUnder);
  if (output_.IsOpen())
    bank_.Prefetch(clips);
  else
    prefetchWhenOpen_.insert(prefetchWhenOpen_.end(), clips.begin(), clips.end());
}

void AudioSystem::FinishPrefetch() { bank_.FinishPrefetch(); }

void AudioSystem::TakeOutput() {
  if (!output_.IsOpen()) return;
  bank_.Prefetch(prefetchWhenOpen_);
  prefetchWhenOpen_.clear();
  // More than 64 voices may have been made while the output was closed. Asking for at least that
  // many channels keeps voice index and mixer channel the same.
  int wanted = std::max(kMinChannels, ChannelCount());
  int channels = Mix_AllocateChannels(wanted);
  if (channels > ChannelCount()) voices_.resize(static_cast<size_t>(channels));
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    // Music that has lost the stream is skipped, because starting it would take the stream from
    // the voice that holds it.
    if (v.ownerId && v.owner.Get() && (!v.music || v.streaming)) StartMixing(static_cast<int>(i));
  }
}

std::unique_ptr<EngineModule> CreateAudioModule(const EngineConfig& config) {
  return std::make_unique<AudioSystem>(config);
}

const SoundClip* AudioSystem::LoadClip(const std::string& path, const std::string& user) {
  return bank_.Load(path, user);
}

AudioSystem::Voice* AudioSystem::Find(const AudioSource& source) {
  int ch = source.channel_;
  if (ch < 0 || ch >= ChannelCount()) return nullptr;
  Voice& v = voices_[static_cast<size_t>(ch)];
  // A channel number alone does not prove ownership, since the slot may have gone to another
  // source.
  return v.ownerId == &source ? &v : nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(const AudioSource& source) const {
  return const_cast<AudioSystem*>(this)->Find(source);
}

int AudioSystem::FreeChannel() {
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].ownerId && !voices_[i].owner) Release(static_cast<int>(i));  // owner is gone
    if (!voices_[i].ownerId) return static_cast<int>(i);
  }
  // All voices are taken, so the count doubles: 64 becomes 128 and index 64 is returned. Taking at
  // least one more than before keeps that index in range even if the mixer grants fewer. Resizing
  // can move the voices, so references to them must be taken after this call, as Play does.
  int count = ChannelCount() * 2;
  if (output_.IsOpen()) count = std::max(ChannelCount() + 1, Mix_AllocateChannels(count));
  int first = ChannelCount();
  voices_.resize(static_cast<size_t>(count));
  return first;
}

void AudioSystem::Release(int channel) {
  Voice& v = voices_[static_cast<size_t>(channel)];
  // Halting comes before the reset because it reads the voice's clip, music and streaming fields
  // to know what to stop.
  HaltMixing(channel);
  if (AudioSource* s = v.owner.Get(); s && s->channel_ == channel) s->channel_ = -1;
  v = Voice{};
}

void AudioSystem::Play(AudioSource& source, const SoundClip& clip) {
  bool again = Find(source) != nullptr;
  int ch = again ? source.channel_ : FreeChannel();
  // A restart keeps its channel. It is halted while the voice still describes the old sound, since
  // isMusic may have changed in between.
  if (again) HaltMixing(ch);
  Voice& v = voices_[static_cast<size_t>(ch)];
  v.owner = &source;
  v.ownerId = &source;
  v.clip = &clip;
  v.elapsed = 0;
  // The current frame is marked as counted already: a clip started in frame 10 gets its first time
  // in frame 11.
  v.countedFrame = Engine::HasCurrent() ? Engine::Current().FrameCount() : 0;
  v.loop = source.loop;
  v.paused = false;
  v.mixVolume = MixVolume(source.volume);
  v.music = source.isMusic;
  v.streaming = false;
  if (v.music) {
    // The stream goes to the newest music; the one that had it goes on silently.
    for (size_t i = 0; i < voices_.size(); ++i)
      if (voices_[i].streaming) HaltMixing(static_cast<int>(i));
    v.streaming = true;
  }
  source.channel_ = ch;
  StartMixing(ch);
}

void AudioSystem::StartMixing(int ch) {
  Voice& v = voices_[static_cast<size_t>(ch)];
  // Returning here is not an error for the game: the voice stays in place and goes on counting in
  // silence.
  if (!v.clip || !bank_.Ready(*v.clip, v.music)) return;
  if (v.music) {
    // The loop arguments differ: music takes the number of plays and a channel the number of
    // repeats, so playing once is 1 here and 0 below. Both take -1 for endless.
    Mix_PlayMusic(v.clip->music, v.loop ? -1 : 1);
    Mix_VolumeMusic(v.mixVolume);
  } else {
    Mix_Volume(ch, v.mixVolume);
    Mix_PlayChannel(ch, v.clip->chunk, v.loop ? -1 : 0);
  }
  // A voice can be handed over while held, for instance when the output opens late. It is started
  // and then paused at once, so that a later resume has something to resume.
  if (v.paused || appPaused_) MixPause(ch, true);
}

void AudioSystem::HaltMixing(int ch) {
  Voice& v = voices_[static_cast<size_t>(ch)];
  if (Mixing(v)) {
    if (v.music)
      Mix_HaltMusic();
    else
      Mix_HaltChannel(ch);
  }
  // Cleared even when nothing was mixed, so the stream also changes hands while the output is
  // closed.
  v.streaming = false;
}

void AudioSystem::MixPause(int ch, bool pause) {
  if (!Mixing(voices_[static_cast<size_t>(ch)])) return;
  if (voices_[static_cast<size_t>(ch)].music) {
    if (pause)
      Mix_PauseMusic();
    else
      Mix_ResumeMusic();
  } else if (pause) {
    Mix_Pause(ch);
  } else {
    Mix_Resume(ch);
  }
}

void AudioSystem::SetMixVolume(int ch, int volume) {
  const Voice& v = voices_[static_cast<size_t>(ch)];
  if (!Mixing(v)) return;
  if (v.music)
    Mix_VolumeMusic(volume);
  else
    Mix_Volume(ch, volume);
}

void AudioSystem::Stop(AudioSource& source) {
  if (Find(source)) Release(source.channel_);
  source.channel_ = -1;
}

void AudioSystem::Pause(AudioSource& source) {
  Voice* v = Find(source);
  if (!v || v->paused) return;
  v->paused = true;
  MixPause(source.channel_, true);
}

void AudioSystem::UnPause(AudioSource& source) {
  Voice* v = Find(source);
  if (!v || !v->paused) return;
  v->paused = false;
  // Counting goes on from the next frame, as after Play.
  if (Engine::HasCurrent())
    v->countedFrame = std::max(v->countedFrame, Engine::Current().FrameCount());
  // During an application pause the channel stays held; SetApplicationPaused(false) resumes it, as
  // the voice is no longer marked paused.
  if (!appPaused_) MixPause(source.channel_, false);
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  const Voice* v = Find(source);
  return v && !v->paused;
}

bool AudioSystem::IsPaused(const AudioSource& source) const {
  const Voice* v = Find(source);
  return v && v->paused;
}

void AudioSystem::ApplyVolume(const AudioSource& source) {
  Voice* v = Find(source);
  if (!v) return;
  int mix = MixVolume(source.volume);
  // Volumes are compared in mixer steps, so going from 0.5 to 0.502 (both 64) makes no mixer call.
  // This matters because AfterLateUpdate comes here for each owned voice every frame.
  if (mix == v->mixVolume) return;
  v->mixVolume = mix;
  SetMixVolume(source.channel_, mix);
}

void AudioSystem::SetApplicationPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (v.ownerId && !v.paused) MixPause(static_cast<int>(i), paused);
  }
  // Time spent in the background does not count as playing.
  if (!paused && Engine::HasCurrent())
    for (Voice& v : voices_)
      v.countedFrame = std::max(v.countedFrame, Engine::Current().FrameCount());
}

int AudioSystem::ChannelsInUse() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return v.ownerId != nullptr; }));
}

AudioSystem::MixerChannel AudioSystem::MixerState(const AudioSource& source) const {
  MixerChannel m;
  const Voice* v = Find(source);
  if (!v || !Mixing(*v)) return m;
  int ch = source.channel_;
  if (v->music) {
    m.assigned = true;
    m.sounding = Mix_PlayingMusic() != 0;
    m.paused = Mix_PausedMusic() != 0;
    // Passing -1 only asks for the volume and leaves it unchanged.
    m.volume = Mix_VolumeMusic(-1);
    return m;
  }
  m.assigned = Mix_GetChunk(ch) == v->clip->chunk;
  m.sounding = Mix_Playing(ch) != 0;
  m.paused = Mix_Paused(ch) != 0;
  m.volume = Mix_Volume(ch, -1);
  return m;
}

int AudioSystem::MixerChannelsSounding() const {
  // Channel -1 makes the mixer count all its effect channels; music plays outside them and is
  // added separately.
  return output_.IsOpen() ? Mix_Playing(-1) + (Mix_PlayingMusic() ? 1 : 0) : 0;
}

void AudioSystem::AfterLateUpdate() {
  if (output_.Poll()) TakeOutput();
  const Clock& clock = Engine::Current().GetClock();
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!v.ownerId) continue;
    AudioSource* s = v.owner.Get();
    if (!s) {
      Release(static_cast<int>(i));
      continue;
    }
    ApplyVolume(*s);
    if (v.paused || appPaused_ || clock.frameCount <= v.countedFrame) continue;
    // Frames since the last count are added together: from 10 to 12 adds two frame times. UnPause
    // and SetApplicationPaused move countedFrame forward so that held time is not added here.
    v.elapsed += clock.unscaledDeltaTime * static_cast<double>(clock.frameCount - v.countedFrame);
    v.countedFrame = clock.frameCount;
    if (!v.loop && v.elapsed + kEndEpsilon >= v.clip->seconds) Release(static_cast<int>(i));
  }
}

}  // namespace kp
