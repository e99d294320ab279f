#pragma once
// A bullet of the tutorial level's enemy pool: the game's bullet on the tutorial family's run
// state. An aimed one aims at the tutorial plane itself and flies along the unit vector from its
// launch point to it, unscaled.

#include "world/EnemyBullet.h"

class Tut_EnemyBullet : public EnemyBullet {
  KP_COMPONENT(Tut_EnemyBullet)
  Tut_EnemyBullet() { JoinFamily(Family::Tutorial); }

 protected:
  kp::Vec3 AimOffset() const override { return {}; }
  bool ScalesAimByDistance() const override { return false; }
};
