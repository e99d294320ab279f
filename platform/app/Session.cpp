#include "platform/app/Session.h"

#include <csignal>

#include "platform/anim/AnimationSystem.h"
#include "platform/app/QuitSignal.h"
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
    Log::Info("profile " + path + " opened");
  } else {
    Store::UseMemory();
    Log::Info("profile: a scratch one in memory");
  }
  engine_ = std::make_unique<Engine>(config);
  engine_->AddModule(CreateRenderModule(config, nativeRenderer));
  engine_->AddModule(CreateAudioModule(config));
  engine_->AddModule(CreateAnimationModule(config));
  engine_->AddModule(CreatePhysicsModule(config));
  Log::Info(std::string("modules started: rendering (") +
            (nativeRenderer ? "window" : "off-screen") + "), sound (" +
            (o.headless ? "silent" : "device") + "), animation, physics");
  const auto& list = engine_->Content().BuildList(&e);
  if (!e.empty()) {
    *error = e;
    return false;
  }
  if (list.empty() && o.scene.empty()) {
    *error = engine_->Content().DisplayName("build.json") + ": the build list has no scenes";
    return false;
  }
  guard_ = std::make_unique<SceneLoadGuard>(*engine_, list.empty() ? "" : list.front());
  std::string scene = o.scene.empty() ? list.front() : o.scene;
  if (!engine_->LoadSceneNow(scene, &e)) {
    *error = "cannot load scene \"" + scene + "\": " + e;
    return false;
  }
  return true;
}

bool Session::QuitAsked() const { return engine_->QuitRequested() || QuitSignalled() != 0; }

void Session::Finish() {
  if (finished_ || !engine_) return;
  finished_ = true;
  if (int sig = QuitSignalled())
    Log::Info(std::string(sig == SIGTERM ? "SIGTERM" : "SIGINT") + ": quitting");
  Log::Info("quitting after frame " + std::to_string(engine_->FrameCount()));
  engine_->SendApplicationQuit();
  guard_.reset();
  engine_.reset();
  Store::Close();
}

}  // namespace kp
