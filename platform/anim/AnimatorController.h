#pragma once
// The states, parameters and transitions an Animator runs. Data files,
// "animators/Menus/Panel.json":
//
//   {"default": "Closed",                      optional; default the first state
//    "parameters": [
//      {"name": "IsOpen", "type": "bool", "default": false},
//      {"name": "StopBlink", "type": "trigger"},
//      {"name": "Level", "type": "int", "default": 0},        also "float"
//    ],
//    "states": [
//      {"name": "Closed", "clip": "Menus/PanelClosed"},      clip: "clips/<clip>.json"; none:
//      {"name": "Open", "clip": "Menus/PanelOpen",            a state that animates nothing
//       "speed": 1, "loop": false}                           loop default: the clip's wrap
//    ],
//    "transitions": [
//      {"from": "Closed", "to": "Open", "conditions": [{"param": "IsOpen", "equals": true}]},
//      {"from": "*", "to": "Default", "conditions": [{"param": "StopBlink"}]},   "*": any state
//      {"from": "Intro", "to": "Idle", "exitTime": 1}
//    ]}
//
// Conditions: a bool "equals" true or false; a trigger is met while set (the transition that
// fires consumes it); an int or float "equals", "notEquals", "greater" or "less" a number.
// "exitTime" (in normalized time, 1 = one pass of the state's clip) holds a transition back
// until the state has played that far; a transition needs conditions, an exit time or both.
// A state that does not loop holds its last pose. At most one transition fires per frame; the
// first in file order whose conditions hold wins; a "*" transition never re-enters the state it
// leads to.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/engine/Value.h"

namespace kp {

class ContentLibrary;

enum class AnimParamType { Bool, Trigger, Int, Float };

struct AnimatorParam {
  std::string name;
  AnimParamType type = AnimParamType::Bool;
  double defaultValue = 0;
};

struct AnimatorStateDesc {
  std::string name;
  std::string clipPath;                 // empty: the state animates nothing
  const AnimationClip* clip = nullptr;  // filled in by whoever loads the clips
  float speed = 1;
  bool loopGiven = false;
  bool loop = false;
  WrapMode Wrap() const;
  float Length() const { return clip ? clip->length : 0; }
};

struct AnimatorCondition {
  enum class Op { Equals, NotEquals, Greater, Less, TriggerSet };
  int param = 0;
  Op op = Op::Equals;
  double value = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;
};

struct AnimatorController {
  std::string file;
  std::vector<AnimatorParam> params;
  std::vector<AnimatorStateDesc> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int FindState(std::string_view name) const;
  int FindParam(std::string_view name) const;
};

// Reads a controller (its clips are left to the caller). False with a one-line `error` naming
// the file, the state, parameter or transition and the field.
bool ReadController(const Value& v, const std::string& file, AnimatorController& out,
                    std::string* error);

}  // namespace kp
