#pragma once
// A salvo of a boss's main gun: launched like a wave, slot after slot, each one only while the
// gun that fired it (the first child of the object three levels up) is still there; then the
// salvo leaves the gun, keeping where it is, and goes once its flights are over.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class LongBullets : public kp::Component {
  KP_COMPONENT(LongBullets)
  float timeBetweenSpawn = 0.35f;  // seconds between two shots; 0 or more

  void Awake() override;
  kp::Routine SpawnWave();

 private:
  // The gun: the first child of the object three levels above this one; null when there is none.
  kp::Object* Gun() const;
};
