#pragma once
// The world's pace: the camera rig climbs at `speed` while `canMove`; `bossTime` tells enemies
// a boss fight is on.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Singleton.h"

class GameManager : public kp::Component, public kp::SceneSingleton<GameManager> {
  KP_COMPONENT(GameManager)
  static inline bool canMove = false;
  float speed = 4.0f;
  bool bossTime = false;
  kp::Ptr<kp::Object> slowTimeScreen;
  bool normalTime = false;

  void Awake() override;
  void LateUpdate() override;
};
