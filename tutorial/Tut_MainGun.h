#pragma once
// The tutorial boss's main gun: the game's plane main gun on the tutorial family's run state.
// Its regular shell deals a fixed 50 and its particular weapon 150; it shows itself only once
// the boss has armed its first wave (`MainGunFireStart`, sent by the boss), not from its
// making; armed, it rises again from the start at normal speed, fires as many shells an attack
// as the boss's level and times its particular weapon the same whatever that weapon is.

#include "bosses/parts/PlaneParts.h"

class Tut_MainGun : public MainGun {
  KP_COMPONENT(Tut_MainGun)
  Tut_MainGun() { JoinFamily(Family::Tutorial); }
  static constexpr int kRegularDamage = 50;
  static constexpr int kUniqueDamage = 150;

  void MainGunFireStart();

 protected:
  void Create() override;
  int RegularDamage(int /*stage*/) const override { return kRegularDamage; }
  void StartShowings() override {}
  void RiseWhenArmed() override;
  int ShellsAnAttack(int bossLevel) const override { return bossLevel; }
  bool TimedByWaves() const override { return false; }
};
