/*
 * Asks the engine for the main scene by its shared name.
 */
#include "shell/MainScene.h"

#include "platform/engine/Engine.h"

namespace shell {

void LoadMainScene() { kp::Engine::Current().LoadScene(kMainScene); }

}  // namespace shell
