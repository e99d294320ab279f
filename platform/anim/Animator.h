#pragma once
// The state player: runs a controller (animators/<controller>.json, see AnimatorController.h)
// on its object. One state plays at a time; transitions move between states when their
// parameters say so.
//
//   {"type": "Animator", "controller": "Menus/Panel", "speed": 1, "unscaledTime": true}
//
// Play(state) jumps to a state from its start. When the object is deactivated the player falls
// back to the default state and the parameters to their defaults (unless
// `keepStateOnDisable`); values set while it is inactive are kept for its next activation.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipBinding.h"
#include "platform/engine/Registry.h"

namespace kp {

class Animator : public AnimPlayer {
  KP_COMPONENT(Animator)
  std::string controller;
  float speed = 1;  // multiplies every state's speed
  bool keepStateOnDisable = false;

  // Jumps to `state` at `normalizedTime` (0: its start); a missing state is reported once.
  void Play(std::string_view state, float normalizedTime = 0);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name);
  // Set until a transition that needs it fires, or until reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name);

  // The state playing (before the first frame: the default state); empty without a controller.
  const std::string& CurrentStateName();
  bool IsInState(std::string_view name) { return CurrentStateName() == name; }
  // Time in the current state over its clip's length (1 = one pass; a state without a clip
  // reads 1).
  float NormalizedTime();
  bool HasState(std::string_view name);
  const AnimatorController* Controller();

  // The named operations (events, buttons, messages).
  void PlayOp(std::string state) { Play(state); }
  void SetTriggerOp(std::string name) { SetTrigger(name); }
  void ResetTriggerOp(std::string name) { ResetTrigger(name); }

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float dt) override;
  // Reads the controller and binds every state's clip now rather than at their first use.
  void Prepare();

 private:
  bool EnsureLoaded();
  // The parameter's index when it exists with that type, else -1 and one warning per name.
  int Param(std::string_view name, AnimParamType type);
  void Warn(const std::string& key, const std::string& line);
  void Enter(int state, double time);
  void Bind(int state);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ResetParameters();

  const AnimatorController* ctrl_ = nullptr;
  bool loaded_ = false;
  std::string loadedController_;
  std::vector<double> values_;
  int current_ = -1;
  double time_ = 0;
  bool fresh_ = true;
  unsigned generation_ = 0;  // changes whenever the state changes or restarts
  std::vector<ClipBinding> bindings_;
  std::vector<std::vector<uint8_t>> warnedEvents_;
  std::vector<std::string> warned_;
};

}  // namespace kp
