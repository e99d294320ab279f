#pragma once
// The tutorial level's player plane: the game's plane on the tutorial family's run state, so
// it flies on the tutorial tables (a stronger plane, cheaper charges) and keeps its own stars
// and counters; the profile in the store is the one both share. It is made in its start step
// (after every Awake of the level), with a single-fill health bar and no visible damage; the
// mentor's boss fires a secret weapon at it, and its death always leads into the comic.

#include "plane/KobbinPlane.h"

class Tut_KobbinPlane : public KobbinPlane {
  KP_COMPONENT(Tut_KobbinPlane)
  Tut_KobbinPlane() { JoinFamily(Family::Tutorial); }

  void Awake() override {}
  void Start() override;
  // The ending: the hero may speak, the curtain closes, then the comic scene.
  kp::Routine LoadComic();

  static constexpr int kSecretWeaponDamage = 5000;
  static constexpr int kRamDamage = 50;

 protected:
  Rules PlaneRules() const override;
  void AfterDeath() override;
};
