#pragma once
// What the world's components keep for a whole run, across the scene loads between stages.

#include <array>
#include <optional>
#include <vector>

// The stage progress of a run.
struct LevelGeneratorState {
  int currentStage = 1;  // stage being played, counted from 1 over the whole run
  int terrainsPassed = 0;
  int currentBossPlaneLevel = 1;  // 1 to 3
  int currentBossShipLevel = 1;
  int currentBossTankLevel = 1;
  // Gameplay scene indices still to visit in this rotation; absent until the first stage change.
  std::optional<std::vector<int>> levels;
  int minimalLevel = 2;
  // Set from the moment a run is started from the menus until the start circle is tapped.
  bool checkpoint = false;
  // The stage's boss fell and the stage clear is under way.
  bool stageCleared = false;
};

// The terrain pieces.
struct MoveBgState {
  bool canMove = false;    // the terrain scrolls (set when play starts)
  bool hasBridge = false;  // a bridge piece waits for the boss
};

// The enemies: the slot of the shared enemy bullet pool that the next shot of any enemy claims.
struct EnemyState {
  int bulletIndex = 0;
};

// The spawn markers: the wave index drawn last by any marker and the one before, so that two
// waves in a row never share an index, whatever their families.
// The tutorial's markers draw nothing: they take the waves of a fixed row in turn.
struct SetEnemyWaveState {
  int randomNumber = 0;
  int randomNumberOld = 0;
  std::array<int, 8> row = {2, 1, 3, 4, 5, 6, 7, 8};  // the tutorial's waves, in order
  int currentIndex = 0;                               // the next of `row`
};
