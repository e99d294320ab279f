#pragma once
// What a run of the game needs before its first frame, for the window and headless alike:
// the profile store, the engine with its modules, and the first scene.

#include <memory>
#include <string>

#include "platform/app/Runner.h"
#include "platform/engine/Engine.h"

namespace kp {

class Session {
 public:
  ~Session();
  // False with `error` for bad content or a profile that cannot be opened.
  // `nativeRenderer`: the window's renderer, or null for off-screen drawing.
  bool Start(const RunOptions& options, void* nativeRenderer, std::string* error);
  Engine& GetEngine() { return *engine_; }
  // Sends the quit to the game and flushes the store.
  void Finish();

 private:
  std::unique_ptr<Engine> engine_;
  bool finished_ = false;
};

}  // namespace kp
