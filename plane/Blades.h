#pragma once
// The blades super weapon: its first four children are the blades. Asked to "Activate", they
// slide out from the middle over `duration` seconds to `diameterOfRotation` left, up, right and
// down, then the whole weapon spins; after the blades' time they stop and slide back in.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

class Blades : public kp::Component, public RunMember {
  KP_COMPONENT(Blades)
  static constexpr int kBladeCount = 4;

  float speedOfRotation = 0;        // degrees per second while spinning
  float speedRotationOfBlades = 0;  // kept for the data files
  float diameterOfRotation = 0;     // each blade's distance from the middle, extended
  bool rotationActive = false;
  float speed = 1.0f;     // kept for the data files
  float startTime = 0;    // kept for the data files
  float duration = 1.0f;  // seconds to extend, and to retract
  int NumberOfChildren = 0;

  void Awake() override;
  void Update() override;

  void Activate();
  kp::Routine SetStartPositionsOfBlades();
  kp::Routine DeactivateBlades();
  // Where blade `i` stands extended.
  kp::Vec3 ExtendedPosition(int i) const;
  // Seconds the blades spin (the plane's stat tables; 7 without them).
  float SpinSeconds() const;

 private:
  // Moves the blades part of the way (factor `t`) toward their extended places or the middle.
  void MoveBlades(float t, bool out);
  void PlayChildren(bool play);
};
