#pragma once
// One sound on an object: a clip from the built sounds ("fireBullet" is sounds/fireBullet.wav
// in the asset folder) with its volume and loop flag.
//
// Playing needs the source to be enabled on an active object (else it warns, once per source);
// disabling or destroying it stops the sound. Without the audio module (bare test engines) a
// source has no clip and does nothing. The clip's file is checked when the source wakes up (a
// file that cannot be read is reported once and leaves the source without a clip); its samples
// are read the first time it plays.

#include <string>

#include "platform/engine/Registry.h"

namespace kp {

class AudioSystem;
struct SoundClip;

class AudioSource : public Component {
  KP_COMPONENT(AudioSource)
  ~AudioSource() override;

  std::string clip;          // sound name; empty: none
  float volume = 1;          // 0..1, followed at once while playing
  bool loop = false;         // read when playing starts
  bool playOnAwake = false;  // plays whenever the source becomes active and enabled
  float pitch = 1;           // kept for the data; playback is always at normal speed
  bool isMusic = false;      // streams from its file while playing, one music at a time

  // From the start, restarting if it is already playing.
  void Play();
  void Stop();
  // Holds the sound where it is; UnPause goes on from there. A paused source is not playing.
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  // A clip is assigned and its file loaded.
  bool HasClip() const;
  void SetVolume(float v);
  // Seconds of the clip at normal speed; 0 without a clip.
  float ClipLength() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  friend class AudioSystem;
  static AudioSystem* System();
  const SoundClip* Clip() const;

  int channel_ = -1;  // kept by AudioSystem
  bool warnedInactive_ = false;
  mutable std::string loadedName_;
  mutable const AudioSystem* loadedBy_ = nullptr;
  mutable const SoundClip* loaded_ = nullptr;
};

}  // namespace kp
