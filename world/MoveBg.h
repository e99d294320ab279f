#pragma once
// A terrain piece of the endless ground. For now the ground is a loop of backdrop tiles: a tile
// that falls a whole loop below the camera moves up to the top again.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

class MoveBg : public kp::Component, public RunMember {
  KP_COMPONENT(MoveBg)
  // Run().moveBg: whether the terrain scrolls and whether a bridge waits for the boss.
  float tileHeight = 20;  // world units of one tile; above 0
  int tilesInLoop = 3;    // tiles that take turns; at least 1

  // What the piece is in the terrain chain (scene data; the chain reads them).
  enum class Stage : int { woods, ice, lava, sea, tropic, jungle, wasteland, darkWoods };
  int TerrainType = 0;                     // 0 land, 1 road, 2 river, 3 lake, 4 coast, 5 bridge
  std::vector<int> availableTerrainTypes;  // the types that may follow this piece
  int minimumStage = 1;
  bool notAvailableUntilBoss = false;
  Stage stageSelected = Stage::woods;  // the biome of the piece
  bool isAvailable = true;             // free in the pool

  void Awake() override;
  void LateUpdate() override;

 private:
  bool reported_ = false;  // a loop of no length was logged
};
