#pragma once
// A hostile projectile's damage in the tutorial level: as the game's, but it does not grow with
// the stage when it is made.

#include "world/EnemyDamage.h"

class Tut_EnemyDamage : public EnemyDamage {
  KP_COMPONENT(Tut_EnemyDamage)
  Tut_EnemyDamage() { JoinFamily(Family::Tutorial); }

 protected:
  bool GrowsWithStage() const override { return false; }
};
