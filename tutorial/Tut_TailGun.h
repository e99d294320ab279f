#pragma once
// The tutorial boss's tail gun: the game's, whose beam is left to its clip once the gun has
// fallen (no shut-off 0.75 s after).

#include "bosses/parts/PlaneParts.h"

class Tut_TailGun : public TailGun {
  KP_COMPONENT(Tut_TailGun)
  Tut_TailGun() { JoinFamily(Family::Tutorial); }

 protected:
  bool ShutsBeamOffAfterFall() const override { return false; }
};
