#pragma once
// Every sound of the game: one source each, played and stopped by name under the player's
// sound and music switches. Lives across scene loads.

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Singleton.h"
#include "shell/SoundFades.h"
#include "shell/SoundList.h"

class SoundManager : public kp::Component, public kp::SceneSingleton<SoundManager> {
  KP_COMPONENT(SoundManager)
  enum class Kind { Effect, EffectOnce, Music };

  static inline int musicOn = 1;
  static inline int soundOn = 1;
  // The effects were muted by the main menu's logo animation and are to come back on.
  static inline bool forceTurnOff = false;

  // The logo mute: the logo's glow silences the effects (only when they are on) until the door
  // opens or the hangar shop is created. The switch it changes is never stored.
  static void StartLogoMute();
  static void EndLogoMute();
  // The gate of every play and stop: a clip, and the switch of its kind on.
  static bool SwitchedOn(const kp::AudioSource* source, Kind kind);

  float initialGameplayMusicVolume = 1;
  float initialBossExplosionVolume = 1;

#define KP_SOUND_FIELD(field, Suffix, kind) kp::Ptr<kp::AudioSource> field;
  KP_SOUND_SOURCES(KP_SOUND_FIELD)
#undef KP_SOUND_FIELD

#define KP_SOUND_PLAY(field, Suffix, kind) \
  void Play_##Suffix() { Play(field, Kind::kind); }
  KP_SOUND_SOURCES(KP_SOUND_PLAY)
#undef KP_SOUND_PLAY
#define KP_SOUND_STOP(field, Suffix, kind) \
  void Stop_##Suffix() { Stop(field, Kind::kind); }
  KP_SOUND_STOPS(KP_SOUND_STOP)
#undef KP_SOUND_STOP
  void Stop_GameplayMusic();
  void Stop_BossExplosion();

  void Awake() override;
  void Start() override;
  // Lowers the source's volume by `step` a frame, then stops it and puts the volume back.
  kp::Routine FadeOut(kp::Ptr<kp::AudioSource> source, float step);

 private:
  void Play(kp::Ptr<kp::AudioSource>& source, Kind kind);
  void Stop(kp::Ptr<kp::AudioSource>& source, Kind kind);
  bool duplicate_ = false;
  SoundFades fades_;
};
