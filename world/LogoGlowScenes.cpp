// Clip events of the main menu's logo (its glow, the hangar door, the clouds) and of the comic
// (its music, swooshes, beeps, the click and its end).
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/store/Store.h"
#include "shell/ComicScene.h"
#include "shell/MainScene.h"
#include "shell/RunState.h"
#include "shell/SoundManager.h"
#include "shell/SoundManager_ComicScene.h"
#include "world/LogoGlow.h"

namespace {
// Both accessors may give null, for instance in a scene without that manager; the events below
// then stay silent.
SoundManager* Sounds() { return SoundManager::Instance(); }
SoundManager_ComicScene* ComicSounds() { return SoundManager_ComicScene::Instance(); }
}  // namespace

// The glow is started before the mute begins, since the mute is meant for the effects that come
// after it.
void LogoGlow::Glow() {
  if (auto* s = Sounds()) s->Play_LogoGlow();
  SoundManager::StartLogoMute();
}

void LogoGlow::OpenDoor() {
  // The mute has to end first, or it would still cover the door's own sound.
  SoundManager::EndLogoMute();
  if (auto* s = Sounds()) s->Play_DoorOpening();
}

void LogoGlow::Clouds() {
  kp::Scene* scene = kp::Engine::Current().ActiveScene();
  // Having no active scene counts as being outside the main scene.
  bool outsideMenus = !scene || scene->Name() != shell::kMainScene;
  // HasKey tests that the key exists, not its value. Once it is stored, the main scene stays
  // silent and other scenes need a checkpoint start.
  if ((outsideMenus && MainRun().levelGenerator.checkpoint) ||
      !kp::Store::HasKey("TutorialCompleted"))
    if (auto* s = Sounds()) s->Play_CloudsPassing();
}

void LogoGlow::StartComicMusic() {
  if (auto* s = ComicSounds()) s->Play_ComicMusic();
}
void LogoGlow::PlayBeepSound() {
  if (auto* s = ComicSounds()) s->Play_BeepSound();
}
void LogoGlow::PlaySwoosh1() {
  if (auto* s = ComicSounds()) s->Play_Swoosh1();
}
void LogoGlow::PlaySwoosh2() {
  if (auto* s = ComicSounds()) s->Play_Swoosh2();
}
void LogoGlow::PlaySwoosh3() {
  if (auto* s = ComicSounds()) s->Play_Swoosh3();
}
void LogoGlow::PlaySwoosh4() {
  if (auto* s = ComicSounds()) s->Play_Swoosh4();
}
void LogoGlow::PlayClickToAnswer() {
  if (auto* s = ComicSounds()) s->Play_ClickToAnswer();
}

// The routine is started on ComicScene, so it belongs to that component and not to the clip's
// object. This one returns at once without waiting for it.
kp::Routine LogoGlow::EndComic() {
  if (ComicScene* comic = ComicScene::Instance())
    comic->StartRoutine("OpenMainScene", comic->EndComic());
  co_return;
}
