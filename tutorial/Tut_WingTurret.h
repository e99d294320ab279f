#pragma once
// The tutorial boss's wing turret: the game's, whose shots deal a fixed 30 at any stage.

#include "bosses/parts/PlaneParts.h"

class Tut_WingTurret : public WingTurret {
  KP_COMPONENT(Tut_WingTurret)
  Tut_WingTurret() { JoinFamily(Family::Tutorial); }
  static constexpr int kShotDamage = 30;

 protected:
  int ShotDamage(int /*stage*/) const override { return kShotDamage; }
};
