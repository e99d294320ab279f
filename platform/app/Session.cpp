#include "platform/app/Session.h"

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Log.h"
#include "platform/render/RenderSystem.h"

namespace kp {

Session::~Session() { Finish(); }

bool Session::Start(const RunOptions& o, void* nativeRenderer, std::string* error) {
  EngineConfig config;
  config.headless = o.headless;
  config.frameTime = o.dt;
  config.seed = o.seed;
  config.contentDir = o.contentDir;
  config.screenWidth = o.width;
  config.screenHeight = o.height;
  engine_ = std::make_unique<Engine>(config);
  engine_->AddModule(CreateRenderModule(config, nativeRenderer));
  std::string e;
  const auto& list = engine_->Content().BuildList(&e);
  if (!e.empty()) {
    *error = e;
    return false;
  }
  std::string scene = o.scene;
  if (scene.empty()) {
    if (list.empty()) {
      *error = engine_->Content().DisplayName("build.json") + ": the build list has no scenes";
      return false;
    }
    scene = list.front();
  }
  if (!engine_->LoadSceneNow(scene, &e)) {
    *error = "cannot load scene \"" + scene + "\": " + e;
    return false;
  }
  return true;
}

void Session::Finish() {
  if (finished_ || !engine_) return;
  finished_ = true;
  engine_->SendApplicationQuit();
}

}  // namespace kp
