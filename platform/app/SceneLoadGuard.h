#pragma once
// What a run does when a scene asked for during play cannot be loaded (a damaged scene file).
// Headless, the run stops with the error, so that a test or a tool sees the fault. In a window
// the error is logged and the game goes back to a scene that works, so that the player is never
// left on a screen that waits for a scene that never comes.

#include <string>

#include "platform/engine/Engine.h"

namespace kp {

// The scene to go back to after `failed` could not be loaded while `running` was the active
// scene: the running one, started afresh, unless it is the one that failed; then the first
// scene of the build list, unless that failed too. Empty: nowhere to go.
std::string SceneToReturnTo(const std::string& failed, const std::string& running,
                            const std::string& first);

class SceneLoadGuard {
 public:
  // Takes over the engine's report of failed loads while alive.
  SceneLoadGuard(Engine& engine, std::string firstScene);
  ~SceneLoadGuard();
  SceneLoadGuard(const SceneLoadGuard&) = delete;
  SceneLoadGuard& operator=(const SceneLoadGuard&) = delete;

  // Whether a load failed (and was not yet answered by ReturnToWorkingScene); `error` gets the
  // one-line message naming the scene and what is wrong in it (file, object, field).
  bool Failed(std::string* error) const;
  // After a failure: loads the scene to go back to. False with `error` when none loads.
  bool ReturnToWorkingScene(std::string* error);

 private:
  Engine& engine_;
  std::string first_;
  bool failed_ = false;
  std::string failedScene_, runningScene_, error_;
};

}  // namespace kp
