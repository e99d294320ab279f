#pragma once
// The tutorial boss's small wing turret: the game's, whose shots deal a fixed 20 at any stage
// and are told, as they leave, the way from the plane to the barrel (the bullet then sets its
// own course to the plane as it flies off).

#include "bosses/parts/PlaneParts.h"

class Tut_SmallWingTurret : public SmallWingTurret {
  KP_COMPONENT(Tut_SmallWingTurret)
  Tut_SmallWingTurret() { JoinFamily(Family::Tutorial); }
  static constexpr int kShotDamage = 20;

 protected:
  int ShotDamage(int /*stage*/) const override { return kShotDamage; }
  void AimShot(kp::Object& shot) override;
};
