#pragma once
// The laser gun on a wing of the gunboat and of the tank: the same engine, root, gun and body
// to flash when hit, the same wing to swap when its last part falls, the same shot animation;
// each boss adds where its health comes from and how its wreck shows.

#include "bosses/parts/LaserPart.h"

class WingLaserBase : public LaserPart {
  KP_COMPONENT(WingLaserBase)
  kp::Ptr<kp::Animation> LaserGunFire;
  kp::Ptr<kp::Object> EngineHit, LaserGunRootHit, LaserGunHit, LaserGunBodyHit, wingHit;
  kp::Ptr<kp::Object> wingNormal, wingDamaged, LaserGunEngineDamaged;

 protected:
  // The second wave's wing part: its hits and shot; the member sets its health and looks.
  void DescribeWingLaser(PartDescription& d);
};
