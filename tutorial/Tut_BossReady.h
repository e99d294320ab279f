#pragma once
// The events of the tutorial boss's clips, on its first child: the game's boss events, plus the
// pause of the arrival until the script resumes it, and the secret weapon's flight and blast.

#include "bosses/BossReady.h"
#include "shell/RunMember.h"

class Tut_BossReady : public BossReady, public RunMember {
  KP_COMPONENT(Tut_BossReady)
  Tut_BossReady() { JoinFamily(Family::Tutorial); }

  static constexpr const char* kArrivalClip = "Tut_BossPlaneArrival";

  // The arrival holds (speed 0) until the script sets it going again.
  void TemporarilyStop();
  // The bomb goes off: its cloud shows, the weapon goes, the main camera shakes.
  void BombExplode();
  void LaunchingBomb();
};
