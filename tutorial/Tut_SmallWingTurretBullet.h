#pragma once
// The tutorial boss's turret bullet: the game's, on the tutorial family's run state.

#include "bosses/parts/SmallWingTurretBullet.h"

class Tut_SmallWingTurretBullet : public SmallWingTurretBullet {
  KP_COMPONENT(Tut_SmallWingTurretBullet)
  Tut_SmallWingTurretBullet() { JoinFamily(Family::Tutorial); }
};
