#pragma once
// The events of a boss's arrival and movement clips, on the boss's first child: the boss armed
// as it settles (with its music), the plane boss's engine sounds, and the mentor's hangar
// introduction that the same clip player serves in the main scene.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class BossReady : public kp::Component {
  KP_COMPONENT(BossReady)
  // "FireAway" to the boss; the boss music when music is on.
  void Ready();
  // Only for a boss whose name holds "Plane", with sound on.
  void BossPlaneArrival();
  void BossPlaneMovement();
  void StopPlaneMovementSound();
  void SenseiExplanation();

 private:
  bool PlaneWithSound() const;
};
