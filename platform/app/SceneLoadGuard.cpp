/*
 * Keeps the first failed scene load that the engine reports and later loads a working scene in its
 * place. The callback only notes the names and the message; loading waits until
 * ReturnToWorkingScene is called.
 */
#include "platform/app/SceneLoadGuard.h"

#include <utility>

namespace kp {

std::string SceneToReturnTo(const std::string& failed, const std::string& running,
                            const std::string& first) {
  if (!running.empty() && running != failed) return running;
  if (!first.empty() && first != failed) return first;
  return "";
}

SceneLoadGuard::SceneLoadGuard(Engine& engine, std::string firstScene)
    : engine_(engine), first_(std::move(firstScene)) {
  engine_.OnSceneLoadFailed([this](const std::string& scene, const std::string& error) {
    if (failed_) return;  // the first failure is the one to report
    failed_ = true;
    failedScene_ = scene;
    Scene* running = engine_.ActiveScene();
    runningScene_ = running ? running->Name() : "";
    error_ = "cannot load scene \"" + scene + "\": " + error;
  });
}

// The callback holds `this`, so it must be removed before the guard is gone. The engine has to
// outlive the guard, which is why Session resets the guard first.
SceneLoadGuard::~SceneLoadGuard() { engine_.OnSceneLoadFailed(nullptr); }

bool SceneLoadGuard::Failed(std::string* error) const {
  if (!failed_) return false;
  *error = error_;
  return true;
}

bool SceneLoadGuard::ReturnToWorkingScene(std::string* error) {
  // Cleared before loading, so that a failure reported from here on is recorded as a new one.
  failed_ = false;
  std::string target = SceneToReturnTo(failedScene_, runningScene_, first_);
  std::string e;
  if (!target.empty() && engine_.LoadSceneNow(target, &e)) return true;
  // The running scene may have been a copy that no longer loads: try the first one once more.
  if (target != first_ && !first_.empty() && first_ != failedScene_ &&
      engine_.LoadSceneNow(first_, &e))
    return true;
  *error = target.empty() ? "no scene to go back to after \"" + failedScene_ + "\" failed"
                          : "cannot load scene \"" + target + "\": " + e;
  return false;
}

}  // namespace kp
