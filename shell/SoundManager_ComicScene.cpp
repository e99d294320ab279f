/*
 * Plays the comic scene's effects and music under the switches held by SoundManager, through its
 * static gate, so no SoundManager object is needed. The fades sit in a list of this component's
 * own, and both play paths clear it of their source before starting that source.
 */
#include "shell/SoundManager_ComicScene.h"

#include "shell/SoundManager.h"

KP_REGISTER(SoundManager_ComicScene) {
#define KP_COMIC_REGISTER(field, Suffix)            \
  t.Field(#field, &SoundManager_ComicScene::field); \
  t.Op("Play_" #Suffix, &SoundManager_ComicScene::Play_##Suffix);
  KP_COMIC_EFFECTS(KP_COMIC_REGISTER)
#undef KP_COMIC_REGISTER
  t.Field("comicMusic", &SoundManager_ComicScene::comicMusic);
  t.Op("Play_ComicMusic", &SoundManager_ComicScene::Play_ComicMusic);
  t.Op("Stop_ComicMusic", &SoundManager_ComicScene::Stop_ComicMusic);
}

void SoundManager_ComicScene::PlayEffect(kp::Ptr<kp::AudioSource>& source) {
  if (!SoundManager::SwitchedOn(source.Get(), SoundManager::Kind::Effect)) return;
  fades_.EndFadeOf(source.Get());
  source->Play();
}

void SoundManager_ComicScene::Play_ComicMusic() {
  if (!SoundManager::SwitchedOn(comicMusic.Get(), SoundManager::Kind::Music)) return;
  fades_.EndFadeOf(comicMusic.Get());
  comicMusic->Play();
}

void SoundManager_ComicScene::Stop_ComicMusic() {
  // From volume 1 the fade needs about 286 frames (1 / 0.0035) to reach zero.
  if (SoundManager::SwitchedOn(comicMusic.Get(), SoundManager::Kind::Music))
    StartRoutine("FadeOut", FadeOut(comicMusic, 0.0035f));
}

kp::Routine SoundManager_ComicScene::FadeOut(kp::Ptr<kp::AudioSource> source, float step) {
  return fades_.Run(std::move(source), step);
}
