#pragma once
// The simple boss: one hit box and a health bar drawn as a shrinking scale. The banner shows and
// goes, the boss comes out of hiding under the camera and slows the rig to its speed; each shot
// of the main gun takes 5, and when it has none left it goes, "Splendid" shows, the warp zone
// closes over the view and the next stage loads.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "shell/RunMember.h"

class Boss : public kp::Component, public RunMember {
  KP_COMPONENT(Boss)
  int availableTerrainType = -1;
  float bgMovingSpeed = 3;
  int health = 400;
  std::vector<kp::Ptr<kp::Object>> TurretsOrder;  // read by nothing

  void OnTriggerEnter2D(kp::Collider2D& other) override;

  void SummonBoss();
  void HideBossText();
  void ShowBoss();
  void StartLoadNewStage();
  kp::Routine TurnOffDamageSprite();
  // Every frame the rig's speed one step nearer `bgMovingSpeed`, until it matches.
  kp::Routine ApproachRig();

 private:
  void Beaten();
};
