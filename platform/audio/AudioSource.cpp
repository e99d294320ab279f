/*
 * Forwards a sound component's calls to the engine's audio module, which owns the channels; the
 * component keeps its settings, its channel number and a cached clip pointer. The module is looked
 * up afresh on each call, so a source with no engine or no module does nothing. Awake resolves the
 * clip, OnEnable may start it, and OnDisable, OnDestroy and the destructor give the channel back.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kp {

KP_REGISTER(AudioSource) {
  t.Field("clip", &AudioSource::clip);
  t.Field("volume", &AudioSource::volume);
  t.Field("loop", &AudioSource::loop);
  t.Field("playOnAwake", &AudioSource::playOnAwake);
  t.Field("pitch", &AudioSource::pitch);
  t.Field("isMusic", &AudioSource::isMusic);
  t.Op("Play", &AudioSource::Play);
  t.Op("Stop", &AudioSource::Stop);
  t.Op("Pause", &AudioSource::Pause);
  t.Op("UnPause", &AudioSource::UnPause);
  t.Op("SetVolume", &AudioSource::SetVolume);
}

namespace {
std::string Where(const AudioSource& s) {
  return "AudioSource on \"" + (s.GetObject() ? s.GetObject()->Path() : std::string("?")) + "\"";
}
}  // namespace

AudioSource::~AudioSource() {
  if (channel_ < 0) return;
  if (AudioSystem* a = System()) a->Stop(*this);
}

AudioSystem* AudioSource::System() {
  return Engine::HasCurrent() ? Engine::Current().Module<AudioSystem>() : nullptr;
}

const SoundClip* AudioSource::Clip() const {
  AudioSystem* a = System();
  if (!a || clip.empty()) return nullptr;
  // The cache is keyed by name and module, because the pointer belongs to the bank of the module
  // that loaded it. A failed load is kept as null too, so it is not asked for again until the name
  // or the module changes.
  if (clip != loadedName_ || a != loadedBy_) {
    loadedName_ = clip;
    loadedBy_ = a;
    std::string path = Engine::Current().Content().AssetPath("sounds/" + clip + ".wav");
    loaded_ = a->LoadClip(path, "field \"clip\" = \"" + clip + "\" of the " + Where(*this));
  }
  return loaded_;
}

void AudioSource::Play() {
  AudioSystem* a = System();
  if (!a) return;
  if (!IsActiveAndEnabled()) {
    if (!warnedInactive_)
      Log::Warn(Where(*this) + ": cannot play while the source is disabled or its object inactive");
    warnedInactive_ = true;
    return;
  }
  if (const SoundClip* c = Clip()) a->Play(*this, *c);
}

void AudioSource::Stop() {
  if (AudioSystem* a = System()) a->Stop(*this);
}

void AudioSource::Pause() {
  if (AudioSystem* a = System()) a->Pause(*this);
}

void AudioSource::UnPause() {
  if (AudioSystem* a = System()) a->UnPause(*this);
}

bool AudioSource::IsPlaying() const {
  AudioSystem* a = System();
  return a && a->IsPlaying(*this);
}

bool AudioSource::HasClip() const { return Clip() != nullptr; }

void AudioSource::SetVolume(float v) {
  // The clamped value is written back, so 1.5 is stored as 1. A direct write to the field skips
  // this call and reaches the mixer at the next AfterLateUpdate.
  volume = std::clamp(v, 0.0f, 1.0f);
  if (AudioSystem* a = System()) a->ApplyVolume(*this);
}

float AudioSource::ClipLength() const {
  const SoundClip* c = Clip();
  return c ? static_cast<float>(c->seconds) : 0.0f;
}

void AudioSource::Awake() { Clip(); }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::OnApplicationPause(bool paused) {
  // Every source hears this; the first one pauses or resumes the whole mixer.
  if (AudioSystem* a = System()) a->SetApplicationPaused(paused);
}

}  // namespace kp
