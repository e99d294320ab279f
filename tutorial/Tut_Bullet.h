#pragma once
// The tutorial's gun bullets: the game's bullets, in the tutorial's pools
// ("TutorialBullets/Tutorial*BulletPool10"); they fly for the tutorial's flight controller,
// which made their pool.

#include "plane/Bullet.h"

class Tut_Bullet : public Bullet {
  KP_COMPONENT(Tut_Bullet)
};

class Tut_SideBullet : public SideBullet {
  KP_COMPONENT(Tut_SideBullet)
};
