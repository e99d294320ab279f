#pragma once
// The stage cycle's rules: which boss a stage meets, and which gameplay scene comes next.

#include <optional>
#include <string>
#include <vector>

struct LevelGeneratorState;

namespace world {

enum class BossKind { Plane, Ship, Tank };

struct StageBoss {
  BossKind kind = BossKind::Plane;
  std::string templatePath;  // "Boss/BossPlaneHOLDER1"
  int cameraOffsetY = 7;     // height above the camera's middle
  float z = -19.5f;          // its layer
};

// Stage 1, 4, 7... a plane, 2, 5, 8... a ship, 3, 6, 9... a tank, at that kind's level in
// `run`; that level then grows by one up to 3 when `advance` is set.
StageBoss BossOfStage(LevelGeneratorState& run, bool advance);
// The kind's layout without the level: its height above the camera and its layer.
StageBoss BossPlacement(int stage);

// Takes the build index of the next stage scene from the rotation: the first rotation of a
// process holds 2 to 7, each later one 1 to 7 but the scene now loaded; a scene leaves the
// rotation when it is taken. `draw(n)` gives a position in [0, n).
template <class Draw>
int TakeNextStageScene(LevelGeneratorState& run, int loadedIndex, Draw draw);
// The same rule over any bag of scenes (absent until first needed) and its lowest index: the
// menus' checkpoint starts keep a bag of their own.
template <class Draw>
int TakeFromStageBag(std::optional<std::vector<int>>& levels, int& minimalLevel, int loadedIndex,
                     Draw draw);

inline constexpr int kFirstStageScene = 1;
inline constexpr int kLastStageScene = 7;

}  // namespace world

#include "world/WorldRunState.h"

template <class Draw>
int world::TakeNextStageScene(LevelGeneratorState& run, int loadedIndex, Draw draw) {
  return TakeFromStageBag(run.levels, run.minimalLevel, loadedIndex, draw);
}

template <class Draw>
int world::TakeFromStageBag(std::optional<std::vector<int>>& levels, int& minimalLevel,
                            int loadedIndex, Draw draw) {
  if (!levels) {
    minimalLevel = 2;
    levels.emplace();
    for (int i = 2; i <= kLastStageScene; ++i) levels->push_back(i);
  } else if (levels->empty()) {
    minimalLevel = 1;
    for (int i = kFirstStageScene; i <= kLastStageScene; ++i)
      if (i != loadedIndex) levels->push_back(i);
  }
  int at = draw(static_cast<int>(levels->size()));
  if (at < 0 || at >= static_cast<int>(levels->size())) at = 0;
  int next = (*levels)[static_cast<size_t>(at)];
  levels->erase(levels->begin() + at);
  return next;
}
