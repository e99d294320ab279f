#include "shell/StartScreen.h"

#include "platform/engine/Engine.h"

KP_REGISTER(StartScreen) {
  t.Field("nextScene", &StartScreen::nextScene);
  t.Field("delay", &StartScreen::delay);
  t.Op("OpenNextScene", &StartScreen::OpenNextScene);
}

void StartScreen::Start() { Invoke("OpenNextScene", delay); }

void StartScreen::OpenNextScene() { kp::Engine::Current().LoadScene(nextScene); }
