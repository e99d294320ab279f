#include "platform/app/Session.h"

#include <csignal>
#include <filesystem>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/app/QuitSignal.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Backends.h"
#include "platform/services/Clock.h"
#include "platform/services/Reminders.h"
#include "platform/services/ServicesModule.h"
#include "platform/store/Store.h"
#include "platform/store/StorePath.h"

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
  std::string profile;
  if (!o.scratchProfile && (!o.profilePath.empty() || !o.headless))
    profile = o.profilePath.empty() ? Store::DefaultPath() : o.profilePath;
  // Nothing is made on disk before the run is sure to start: the profile path, the build list
  // and the first scene are checked before the profile file and its lock are created.
  if (!profile.empty() && !CheckStorePath(profile, "profile " + profile, &e)) {
    *error = e;
    return false;
  }
  engine_ = std::make_unique<Engine>(config);
  engine_->AddModule(CreateRenderModule(config, nativeRenderer));
  engine_->AddModule(CreateAudioModule(config));
  engine_->AddModule(CreateAnimationModule(config));
  engine_->AddModule(CreatePhysicsModule(config));
  engine_->AddModule(services::CreateServicesModule());
  // A window talks to the desktop; a headless run only records what the game asks of it.
  if (o.headless)
    services::UseRecordingServices(true);
  else
    services::UseDesktopServices();
  if (!o.now)
    services::UseSystemClock();
  else if (o.headless)
    services::SetNowFollowingGameTime(*o.now);
  else
    services::SetNow(*o.now);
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
  std::string scene = o.scene;
  for (const auto& setUp : o.setUps) setUp(scene);
  if (scene.empty()) scene = list.front();
  if (!engine_->Content().Scene(scene, &e)) {
    *error = "cannot load scene \"" + scene + "\": " + e;
    return false;
  }
  if (o.showFrameRate && !engine_->Content().Template(kFrameRateTemplate, &e)) {
    *error = std::string("--fps: cannot make \"") + kFrameRateTemplate + "\": " + e;
    return false;
  }
  // What the profile's opening makes, so that a start that fails after all can take it back.
  bool made = !profile.empty() && !std::filesystem::exists(profile);
  std::vector<std::string> madeFolders =
      made ? MissingFolders(profile) : std::vector<std::string>{};
  if (!profile.empty()) {
    if (!Store::Open(profile, &e)) {
      *error = e;
      return false;
    }
    Log::Info("profile " + profile + " opened");
  } else {
    Store::UseMemory();
    Log::Info("profile: a scratch one in memory");
  }
  // The reminders that fell due while the game was away, before the game's coming back (the
  // window's first focus) cancels what is left of them.
  services::Reminders().ShowDue(services::Now());
  guard_ = std::make_unique<SceneLoadGuard>(*engine_, list.empty() ? "" : list.front());
  if (!engine_->LoadSceneNow(scene, &e)) {
    *error = "cannot load scene \"" + scene + "\": " + e;
    // Building its objects failed before any of them ran: a profile this start made is empty.
    guard_.reset();
    engine_.reset();
    Store::Close();
    if (made) RemoveNewStoreFile(profile, madeFolders);
    return false;
  }
  // The content's frame-rate display, kept over every scene that follows.
  if (o.showFrameRate)
    if (Object* display = engine_->Instantiate(kFrameRateTemplate)) {
      display->name = "FrameRate";
      engine_->DontDestroyOnLoad(display);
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
