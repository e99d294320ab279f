#pragma once
// Launches the bullets of a boss gun's own pool (the child "BulletPool" of this object's parent)
// from the gun's shot clip: one bullet a call, in turn, the next one that rests.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class FireEvent : public kp::Component {
  KP_COMPONENT(FireEvent)
  kp::Ptr<kp::Object> BossGun;  // this component's object
  int bulletIndex = 0;
  int fireRate = 25;  // kept for the data; the clip sets the pace
  int fireRateCounter = 0;

  void Awake() override;
  void BossGunFireBullet();
};
