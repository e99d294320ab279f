#include "shell/StartScreen.h"

#include "platform/engine/Engine.h"
#include "shell/NewRun.h"
#include "shell/RunState.h"

KP_REGISTER(StartScreen) {
  t.Field("nextScene", &StartScreen::nextScene);
  t.Field("delay", &StartScreen::delay);
  t.Op("OpenNextScene", &StartScreen::OpenNextScene);
}

void StartScreen::Start() { Invoke("OpenNextScene", delay); }

// The run it opens starts afresh, as from the menus' play button: a run left for the title
// (which stands in for the menus) keeps none of its deaths or score.
void StartScreen::OpenNextScene() {
  SetUpFirstStageRun(MainRun());
  kp::Engine::Current().LoadScene(nextScene);
}
