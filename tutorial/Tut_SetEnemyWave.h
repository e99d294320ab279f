#pragma once
// A spawn marker of the tutorial level: the game's marker on the tutorial family's run state,
// which draws nothing. Each launch takes the next wave of the fixed row in the run state
// (Run().setEnemyWave.row: Basic 2, 1, 3, 4, 5, 6, 7, 8) from "TutorialEnemyWaves/", every one
// recoloured for the player's strength. A launch past the end of the row makes no wave and
// says so in one log line.

#include <string>

#include "world/SetEnemyWave.h"

class Tut_SetEnemyWave : public SetEnemyWave {
  KP_COMPONENT(Tut_SetEnemyWave)
  Tut_SetEnemyWave() { JoinFamily(Family::Tutorial); }

  // The family of tutorial wave n: Basic up to 16, Intermediate 17 to 28, Advanced above.
  static int FamilyOf(int n);

 protected:
  bool ChooseNextWave(int& family, int& index) override;
  const char* WaveFolder() const override { return "TutorialEnemyWaves/"; }
  std::string WaveNameOf(int family, int index) const override;
  bool Recoloured(int family, int index) const override;
};
