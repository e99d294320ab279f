/*
 * Plays and stops the game's sounds through operations registered by name. Each play or stop first
 * passes SwitchedOn, which reads the static switches. A play then ends a fade running on its
 * source before starting it, while gameplay music and the boss explosion stop by a fade instead of
 * at once. Awake has to mark a duplicate before Start reads that mark.
 */
#include "shell/SoundManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/store/Store.h"

KP_REGISTER(SoundManager) {
#define KP_SOUND_REGISTER(field, Suffix, kind) \
  t.Field(#field, &SoundManager::field);       \
  t.Op("Play_" #Suffix, &SoundManager::Play_##Suffix);
  KP_SOUND_SOURCES(KP_SOUND_REGISTER)
#undef KP_SOUND_REGISTER
#define KP_SOUND_REGISTER_STOP(field, Suffix, kind) \
  t.Op("Stop_" #Suffix, &SoundManager::Stop_##Suffix);
  KP_SOUND_STOPS(KP_SOUND_REGISTER_STOP)
#undef KP_SOUND_REGISTER_STOP
  t.Op("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic);
  t.Op("Stop_BossExplosion", &SoundManager::Stop_BossExplosion);
}

void SoundManager::Awake() {
  // The first sound manager of the run survives scene loads; a later scene's own copy steps
  // aside so that no sound plays twice.
  SoundManager* first = Instance();
  if (first && first != this) {
    duplicate_ = true;
    kp::Engine::Current().Destroy(GetObject());
  }
}

void SoundManager::Start() {
  // Without this return a duplicate would ask to outlive its scene too.
  if (duplicate_) return;
  kp::Engine::Current().DontDestroyOnLoad(GetObject());
  if (kp::Store::HasKey("SoundOn")) {
    musicOn = kp::Store::GetInt("MusicOn");
    soundOn = kp::Store::GetInt("SoundOn");
  }
  if (gameplayMusic) initialGameplayMusicVolume = gameplayMusic->volume;
  if (bossExplosion) initialBossExplosionVolume = bossExplosion->volume;
  kp::Screen::KeepAwake(true);
}

bool SoundManager::SwitchedOn(const kp::AudioSource* source, Kind kind) {
  if (!source || !source->HasClip()) return false;
  // Only the value 1 counts as on, and EffectOnce follows the effects switch like Effect.
  return (kind == Kind::Music ? musicOn : soundOn) == 1;
}

void SoundManager::StartLogoMute() {
  // With the effects already off the flag is left as it is, so a second call during the mute does
  // not lose the pending return.
  if (soundOn != 1) return;
  forceTurnOff = true;
  soundOn = 0;
}

void SoundManager::EndLogoMute() {
  if (!forceTurnOff) return;
  soundOn = 1;
  forceTurnOff = false;
}

void SoundManager::Play(kp::Ptr<kp::AudioSource>& source, Kind kind) {
  if (!SwitchedOn(source.Get(), kind)) return;
  if (kind == Kind::EffectOnce && source->IsPlaying()) return;
  fades_.EndFadeOf(source.Get());
  // The address tells which field was passed, so only these two sources are reset to their initial
  // volume.
  if (&source == &gameplayMusic) source->SetVolume(initialGameplayMusicVolume);
  if (&source == &bossExplosion) source->SetVolume(initialBossExplosionVolume);
  source->Play();
}

void SoundManager::Stop(kp::Ptr<kp::AudioSource>& source, Kind kind) {
  if (SwitchedOn(source.Get(), kind)) source->Stop();
}

void SoundManager::Stop_GameplayMusic() {
  // From volume 1, a step of 0.005 takes about 200 frames to reach silence.
  if (SwitchedOn(gameplayMusic.Get(), Kind::Music))
    StartRoutine("FadeOut", FadeOut(gameplayMusic, 0.005f));
}

void SoundManager::Stop_BossExplosion() {
  if (SwitchedOn(bossExplosion.Get(), Kind::Effect))
    StartRoutine("FadeOut", FadeOut(bossExplosion, 0.0035f));
}

kp::Routine SoundManager::FadeOut(kp::Ptr<kp::AudioSource> source, float step) {
  return fades_.Run(std::move(source), step);
}
