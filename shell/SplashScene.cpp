/*
 * Chooses the next scene and records the launch in Start, then leaves the waiting to a routine
 * that fills the bar and loads that scene. Start has to run before LoadFirstScene, because it
 * overwrites whatever sceneToLoad was set to.
 */
#include "shell/SplashScene.h"

#include "platform/engine/Engine.h"
#include "platform/store/Store.h"
#include "shell/MainScene.h"

namespace {
constexpr const char* kTutorialScene = "TutorialLevel";
}

KP_REGISTER(SplashScene) {
  t.Field("progressBar", &SplashScene::progressBar);
  t.Field("sceneToLoad", &SplashScene::sceneToLoad);
  t.View("appStartedNumber", [](const SplashScene& s) { return s.appStartedNumber; });
  t.View("progress", [](const SplashScene& s) { return s.progress; });
  t.Op("LoadFirstScene", &SplashScene::LoadFirstScene);
  t.NeedsScene(shell::kMainScene);
  t.NeedsScene(kTutorialScene);
}

void SplashScene::Start() {
  // Only the key's presence counts, not its value.
  sceneToLoad = kp::Store::HasKey("TutorialCompleted") ? shell::kMainScene : kTutorialScene;
  appStartedNumber =
      kp::Store::HasKey("appStartedNumber") ? kp::Store::GetInt("appStartedNumber") + 1 : 1;
  kp::Store::SetInt("appStartedNumber", appStartedNumber);
  // Written through at once: a launch that ends before the next save still counts.
  kp::Store::Save();
  StartRoutine("LoadScene", LoadScene());
}

void SplashScene::LoadFirstScene() { kp::Engine::Current().LoadScene(sceneToLoad); }

kp::Routine SplashScene::LoadScene() {
  co_await kp::Seconds(2.0f);
  while (progress < 1) {
    progress += 0.05f;
    // The bar is optional; progress and the load go on without it.
    if (progressBar) progressBar->fillAmount = progress;
    co_await kp::Seconds(0.05f);
  }
  LoadFirstScene();
}
