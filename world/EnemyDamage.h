#pragma once
// The damage a hostile projectile, beam or hazard deals to the player plane when it touches it.
// Pool bullets get theirs from the shooter at every shot; rockets and long bullets grow with the
// stage when they are made.

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

class EnemyDamage : public kp::Component, public RunMember {
  KP_COMPONENT(EnemyDamage)
  int damage = 0;

  void Awake() override;

  // What a projectile named `name` adds to its damage at stage `stage` (first match wins).
  static int StageBonus(std::string_view name, int stage);

 protected:
  // Whether its damage grows with the stage when it is made.
  virtual bool GrowsWithStage() const { return true; }
};
