#include "platform/app/Session.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"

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
  // Tests and headless runs never touch the player's own profile unless asked to.
  std::string e;
  if (!o.profilePath.empty() || !o.headless) {
    std::string path = o.profilePath.empty() ? Store::DefaultPath() : o.profilePath;
    if (!Store::Open(path, &e)) {
      *error = e;
      return false;
    }
  } else {
    Store::UseMemory();
  }
  engine_ = std::make_unique<Engine>(config);
  engine_->AddModule(CreateRenderModule(config, nativeRenderer));
  engine_->AddModule(CreateAudioModule(config));
  engine_->AddModule(CreateAnimationModule(config));
  engine_->AddModule(CreatePhysicsModule(config));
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
  engine_.reset();
  Store::Close();
}

}  // namespace kp
