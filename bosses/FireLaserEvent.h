#pragma once
// The beam of a boss's laser gun, driven by the gun's shot clip: it extends, burns for
// `LaserDuration` and draws back.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace kp {
class AnimationState;
}

class FireLaserEvent : public kp::Component {
  KP_COMPONENT(FireLaserEvent)
  kp::Ptr<kp::Object> Laser;  // the beam: its first child does the damage; clip "LaserLaunch"
  float LaserDuration = 2;
  bool dontInvertLaser = true;
  bool laserShooting = false;

  void FireLaser();
  void LaserInverse();
  void ResetAnimation();

 private:
  // The beam's clip "LaserLaunch"; null without a beam or the clip.
  kp::AnimationState* LaunchState() const;
};
