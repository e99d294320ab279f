#pragma once
// The first screen of the game: shows the title for a moment, then opens the next scene.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class StartScreen : public kp::Component {
  KP_COMPONENT(StartScreen)
  std::string nextScene = "Woods";
  float delay = 1.5f;

  void Start() override;
  void OpenNextScene();
};
