#pragma once
// The world's pace: the camera rig climbs at `speed` while Run().gameManager.canMove; `bossTime`
// tells enemies a boss fight is on.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

class GameManager : public kp::Component, public RunMember, public FamilySingleton<GameManager> {
  KP_COMPONENT(GameManager)
  float speed = 4.0f;
  bool bossTime = false;
  kp::Ptr<kp::Object> slowTimeScreen;
  bool normalTime = false;

  void Awake() override;
  void LateUpdate() override;
};
