#pragma once
// The first scene of the game: counts the launch, fills the progress bar over about three
// seconds whatever the device, then opens the tutorial on the very first launch (no
// "TutorialCompleted" yet) or the main scene.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/Image.h"

class SplashScene : public kp::Component {
  KP_COMPONENT(SplashScene)
  int appStartedNumber = 0;
  float progress = 0;  // 0 to just above 1
  kp::Ptr<kp::Image> progressBar;
  std::string sceneToLoad;

  void Start() override;
  // Loads `sceneToLoad` at once.
  void LoadFirstScene();
  // Waits 2 s, then steps the bar by 0.05 every 0.05 s until it is full; then the load.
  kp::Routine LoadScene();
};
