#pragma once
// A shot of a boss's main gun that is not from a pool (a shell, a wave bullet): the plane's bomb
// blast and shield clear enemy fire with "ResetBullet", and this shot then goes out.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class BossShot : public kp::Component {
  KP_COMPONENT(BossShot)
  void ResetBullet();
};
