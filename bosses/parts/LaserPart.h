#pragma once
// A boss part that fires a beam on a timer: armed, it plays its shot clip every `laserInterval`
// seconds (first after `laserInitialTime`); the clip's events drive the beam (`laserEvent`).
// Shot down, it draws the beam back and puts it out.

#include "bosses/FireLaserEvent.h"
#include "bosses/parts/BossPart.h"

class LaserPart : public BossPart {
  KP_COMPONENT(LaserPart)

  kp::Ptr<FireLaserEvent> laserEvent;  // the beam
  float laserInitialTime = 2;
  float laserInterval = 7;

  // What a beam deals to the plane.
  static constexpr int kBeamDamage = 100;

  void FireAway() override;
  void FireLaser();
  void DisableLaser_JustInCase();
  // Behind a door: the door opens and the shots begin.
  virtual void LaserArrival();

 protected:
  void Create() override;
  void StopAttack() override;
  // A variant may leave the beam to its clip once the gun has fallen (no shut-off after).
  virtual bool ShutsBeamOffAfterFall() const { return true; }
  // The shot animation, wherever the member keeps it.
  kp::Animation* Shot() const;
  kp::Animation* Door() const;
  void StartShooting();
};
