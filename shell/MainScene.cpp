#include "shell/MainScene.h"

#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace shell {

const char* MainSceneToLoad() {
  kp::Engine& engine = kp::Engine::Current();
  if (engine.Content().BuildIndexOf(kMainScene) >= 0) return kMainScene;
  static bool told = false;
  if (!told) {
    told = true;
    kp::Log::Notice(std::string("\"") + kMainScene + "\" is not built yet: the title scene \"" +
                    kTitleScene + "\" opens in its place");
  }
  return kTitleScene;
}

void LoadMainScene() { kp::Engine::Current().LoadScene(MainSceneToLoad()); }

}  // namespace shell
