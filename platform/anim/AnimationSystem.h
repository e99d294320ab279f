#pragma once
// Advances every active clip player and state player once a frame, after the components'
// Update, due delayed calls and routines, and before LateUpdate. Also keeps the clips and
// controllers read so far, so each file is read and checked once.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

namespace kp {

class AnimationSystem;

// Base of the two players: while active and enabled it is advanced by the system.
class AnimPlayer : public Component {
 public:
  // Real time instead of game time, for panels that animate while the game is paused.
  bool unscaledTime = false;

  void OnEnable() override;
  void OnDisable() override;
  // One frame of `dt` seconds (scaled or real, as `unscaledTime` says).
  virtual void Advance(float dt) = 0;

 protected:
  // The running engine's animation system, or null (a bare engine without it).
  static AnimationSystem* System();

 private:
  friend class AnimationSystem;
  AnimationSystem* system_ = nullptr;
  size_t slot_ = 0;
};

class AnimationSystem : public EngineModule {
 public:
  AnimationSystem() = default;
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void AfterUpdate() override;
  // Reads the clips and controllers that the tree's players name and binds their clips, the
  // inactive ones' too, so that a screen or a pick-up shown later in play does not read a file
  // or bind a clip in its frame.
  void TreeBuilt(Object& root) override;

  // "Bosses/Arrival": clips/Bosses/Arrival.json, read on first use. Null when the file is
  // missing or wrong; the error is logged once and handed back in `error` every time.
  const AnimationClip* Clip(const std::string& path, std::string* error = nullptr);
  // "Menus/Panel": animators/Menus/Panel.json with the clips of its states.
  const AnimatorController* Controller(const std::string& path, std::string* error = nullptr);

  void Register(AnimPlayer* p);
  void Unregister(AnimPlayer* p);
  size_t PlayerCount() const { return players_.size() - free_; }

 private:
  const AnimationClip* ReadClipOnce(const std::string& path, std::string* error, bool logError);

  template <class T>
  struct Entry {
    std::unique_ptr<T> item;
    std::string error;
  };
  std::map<std::string, Entry<AnimationClip>> clips_;
  std::map<std::string, Entry<AnimatorController>> controllers_;
  std::vector<AnimPlayer*> players_;  // null: a player left during a pass
  size_t free_ = 0;
};

std::unique_ptr<EngineModule> CreateAnimationModule(const EngineConfig& config);

}  // namespace kp
