/*
 * Feeds the spawn markers from one fixed row of wave numbers. The position in the row lives in the
 * run state, so the markers share it and each launch moves it on by one. The number chosen then
 * gives the family, the template name and the recolouring.
 */
#include "tutorial/Tut_SetEnemyWave.h"

#include "world/WaveChoice.h"

KP_REGISTER(Tut_SetEnemyWave) {
  SetEnemyWave::DescribeShared(t);
  t.View("currentIndex",
         [](const Tut_SetEnemyWave& s) { return s.Run().setEnemyWave.currentIndex; });
  t.NeedsTemplate("TutorialEnemyWaves/Basic/EnemyWave{1..8}");
}

int Tut_SetEnemyWave::FamilyOf(int n) {
  if (n <= 16) return world::kBasic;
  return n <= 28 ? world::kIntermediate : world::kAdvanced;
}

bool Tut_SetEnemyWave::ChooseNextWave(int& family, int& index) {
  SetEnemyWaveState& shared = Run().setEnemyWave;
  // An index outside the row returns before family and index are written.
  if (shared.currentIndex < 0 || shared.currentIndex >= static_cast<int>(shared.row.size())) {
    Warn("Tut_SetEnemyWave: all " + std::to_string(shared.row.size()) +
         " tutorial waves have flown, none made");
    return false;
  }
  currentStage = Run().levelGenerator.currentStage;  // the colour goes by the stage
  // With the row 2, 1, 3 and index 0 this takes wave 2, which is Basic, so the name becomes
  // "Basic/EnemyWave2".
  index = shared.row[static_cast<size_t>(shared.currentIndex)];
  shared.currentIndex += 1;
  family = FamilyOf(index);
  randomLevelOfEnemy = family;
  shared.randomNumber = index;
  return true;
}

std::string Tut_SetEnemyWave::WaveNameOf(int family, int index) const {
  const char* folder = family == world::kBasic          ? "Basic"
                       : family == world::kIntermediate ? "Intermediate"
                                                        : "Advanced";
  return std::string(folder) + "/EnemyWave" + std::to_string(index);
}

bool Tut_SetEnemyWave::Recoloured(int /*family*/, int index) const {
  // Waves 17 to 21 and those above 35 are not recoloured.
  return index <= 16 || (index >= 22 && index <= 35);
}
