#pragma once
// The comic's own sounds: its music, the panels' swooshes, the beeps and the click of the
// answer. Lives in the comic scene only; every play follows the sound manager's switches.

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Singleton.h"
#include "shell/SoundFades.h"

// X(field, OperationSuffix)
#define KP_COMIC_EFFECTS(X) \
  X(beepSound, BeepSound)   \
  X(swoosh1, Swoosh1)       \
  X(swoosh2, Swoosh2)       \
  X(swoosh3, Swoosh3)       \
  X(swoosh4, Swoosh4)       \
  X(clickToAnswer, ClickToAnswer)

class SoundManager_ComicScene : public kp::Component,
                                public kp::SceneSingleton<SoundManager_ComicScene> {
  KP_COMPONENT(SoundManager_ComicScene)

#define KP_COMIC_FIELD(field, Suffix) kp::Ptr<kp::AudioSource> field;
  KP_COMIC_EFFECTS(KP_COMIC_FIELD)
#undef KP_COMIC_FIELD
  kp::Ptr<kp::AudioSource> comicMusic;

#define KP_COMIC_PLAY(field, Suffix) \
  void Play_##Suffix() { PlayEffect(field); }
  KP_COMIC_EFFECTS(KP_COMIC_PLAY)
#undef KP_COMIC_PLAY
  void Play_ComicMusic();
  // Fades the music out (0.0035 a frame) under the music switch.
  void Stop_ComicMusic();

  kp::Routine FadeOut(kp::Ptr<kp::AudioSource> source, float step);

 private:
  void PlayEffect(kp::Ptr<kp::AudioSource>& source);
  SoundFades fades_;
};
