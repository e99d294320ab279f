#pragma once
// One-line helpers that enemy templates and their clips call: removing or hiding objects.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

// "DeleteThisObject" (a clip event, e.g. at the end of an enemy's "Death"): destroys its object.
class EnemyDeleteEvent : public kp::Component {
  KP_COMPONENT(EnemyDeleteEvent)
  void DeleteThisObject();
};

// Clip events that hide their object ("DisableObject") or its parent ("DisableParentObject").
class AnimEvents : public kp::Component {
  KP_COMPONENT(AnimEvents)
  void DisableObject();
  void DisableParentObject();
};

// Destroys its object `time` seconds after it is made (a kept copy: puts it away `time` seconds
// after each use).
class DestroyObject : public kp::Component {
  KP_COMPONENT(DestroyObject)
  float time = 3;
  void Awake() override;
};

// On a copy its maker keeps to use again (a boss's main-gun weapons): "DeleteThisObject" (on
// the copy or within it) and DestroyObject put away (make inactive) instead of destroying.
class KeptCopy : public kp::Component {
  KP_COMPONENT(KeptCopy)
  void OnEnable() override;
  void OnDisable() override;
  void PutAway();
};
