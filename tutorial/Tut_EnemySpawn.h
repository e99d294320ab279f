#pragma once
// A wave of the tutorial level: the game's wave on the tutorial family's run state, keeping pace
// with the tutorial's camera rig.

#include "world/EnemySpawn.h"

class Tut_EnemySpawn : public EnemySpawn {
  KP_COMPONENT(Tut_EnemySpawn)
  Tut_EnemySpawn() { JoinFamily(Family::Tutorial); }
};
