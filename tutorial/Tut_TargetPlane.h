#pragma once
// An enemy gun of the tutorial level turning toward the tutorial's plane: its turn starts from
// the gun's rotation in the world and is written as its own.

#include "world/TargetPlane.h"

class Tut_TargetPlane : public TargetPlane {
  KP_COMPONENT(Tut_TargetPlane)
  Tut_TargetPlane() { JoinFamily(Family::Tutorial); }

 protected:
  kp::Quat TurnFrom() const override { return thisGun->transform.Rotation(); }
};
