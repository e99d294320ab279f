#pragma once
// The stage progress of a run. These statics outlive the scene loads between stages; the
// level generator component that lays out the terrain and calls the bosses joins them here.

#include <optional>
#include <vector>

struct LevelGenerator {
  static inline int currentStage = 1;  // stage being played, counted from 1 over the whole run
  static inline int terrainsPassed = 0;
  static inline int currentBossPlaneLevel = 1;  // 1 to 3
  static inline int currentBossShipLevel = 1;
  static inline int currentBossTankLevel = 1;
  // Gameplay scene indices still to visit in this rotation; absent until the first stage change.
  static inline std::optional<std::vector<int>> levels;
  static inline int minimalLevel = 2;
  // Set from the moment a run is started from the menus until the start circle is tapped.
  static inline bool checkpoint = false;
  // The stage's boss fell and the stage clear is under way.
  static inline bool stageCleared = false;
};
