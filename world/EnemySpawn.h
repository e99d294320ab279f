#pragma once
// A wave of enemies: its children are launch slots, flown one after another every
// `timeBetweenSpawn` seconds. The wave climbs with the camera rig while the world moves, and
// goes away with whatever is left once the last slot has flown.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

class GameManager;

class EnemySpawn : public kp::Component, public RunMember {
  KP_COMPONENT(EnemySpawn)
  float timeBetweenSpawn = 0.35f;  // seconds between two launches; 0 or more

  void Awake() override;
  void Update() override;
  kp::Routine SpawnWave();

 private:
  kp::Ptr<GameManager> pace_;
};
