#pragma once
// Wakes a ground or water group (this object's parent) when the spawn sensor passes: a number
// of its members drawn by the terrain piece, from the first on. The enemy killer puts the whole
// group out.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

class GroundEnemiesActivation : public kp::Component, public RunMember {
  KP_COMPONENT(GroundEnemiesActivation)
  int currentStage = 0;           // the stage at the last pass
  int currentTerrainInStage = 0;  // the terrain pieces passed at the last pass
  int randomNumber = 0;           // members woken last (a start value the scene may set)

  void OnTriggerEnter2D(kp::Collider2D& other) override;
};
