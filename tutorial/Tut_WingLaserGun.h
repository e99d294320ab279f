#pragma once
// The tutorial boss's wing laser gun: the game's, whose beam is left to its clip once the gun
// has fallen (no shut-off 0.75 s after).

#include "bosses/parts/PlaneParts.h"

class Tut_WingLaserGun : public WingLaserGun {
  KP_COMPONENT(Tut_WingLaserGun)
  Tut_WingLaserGun() { JoinFamily(Family::Tutorial); }

 protected:
  bool ShutsBeamOffAfterFall() const override { return false; }
};
