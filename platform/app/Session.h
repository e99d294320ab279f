#pragma once
// What a run of the game needs before its first frame, for the window and headless alike:
// the profile store, the engine with its modules, and the first scene.

#include <memory>
#include <string>

#include "platform/app/Runner.h"
#include "platform/app/SceneLoadGuard.h"
#include "platform/engine/Engine.h"

namespace kp {

class Session {
 public:
  ~Session();
  // False with `error` for bad content or a profile that cannot be opened.
  // `nativeRenderer`: the window's renderer, or null for off-screen drawing.
  bool Start(const RunOptions& options, void* nativeRenderer, std::string* error);
  Engine& GetEngine() { return *engine_; }
  // Scenes that fail to load during play.
  SceneLoadGuard& SceneLoads() { return *guard_; }
  // Whether the run should stop after this frame: the game quit, or SIGTERM or SIGINT came.
  bool QuitAsked() const;
  // Sends the quit to the game and flushes the store.
  void Finish();

 private:
  // The template shown over every scene with --fps.
  static constexpr const char* kFrameRateTemplate = "Debug/FrameRate";
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SceneLoadGuard> guard_;
  bool finished_ = false;
};

}  // namespace kp
