#pragma once
// A terrain piece of the endless ground. A piece in the level generator's chain counts as
// passed once its "EndPos" is at or below the bottom of the view: it goes back to the pool and
// moves the stage on (the boss's approach, its bridge, its announcement). A piece brings its own
// spawn markers and, when it is chained, fresh copies of the ground nests kept under its
// inactive child "Nests".
// A backdrop tile outside a chain may loop instead (`looping`): a tile that falls a whole loop
// below the camera moves up to the top again.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ptr.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

class MoveBg : public kp::Component, public RunMember {
  KP_COMPONENT(MoveBg)
  // The biome of a piece.
  enum class stage { woods, ice, lava, sea, tropic, jungle, wasteland, darkWoods };
  // Terrain type codes of the pieces.
  static constexpr int kPlain = 0, kRoad = 1, kRiver = 2, kLake = 3, kCoast = 4, kBridge = 5;

  // Run().moveBg: whether the terrain scrolls and whether a bridge waits for the boss.
  kp::Ptr<kp::Object> snapObject;  // child "SnapObject": where the next piece attaches
  kp::Ptr<kp::Object> endPos;      // child "EndPos": the piece is passed once it leaves the view
  bool isAvailable = true;         // free in the pool; false while in the chain
  int minimumStage = 1;
  bool notAvailableUntilBoss = false;
  int TerrainType = kPlain;
  std::vector<int> availableTerrainTypes;  // types of the pieces that may follow this one
  stage stageSelected = stage::woods;

  bool looping = false;   // a backdrop tile in a loop, outside any chain
  float tileHeight = 20;  // world units of one looping tile; above 0
  int tilesInLoop = 3;    // looping tiles that take turns; at least 1

  void Awake() override;
  void LateUpdate() override;

  // Whether a piece of type `type` may follow this one.
  bool Admits(int type) const;
  // Drops the nests this piece carried and puts fresh copies of its nests on it.
  void RefreshNests();

 private:
  void Loop();
  void PassIfBehind();
  bool reported_ = false;  // a loop of no length was logged
};
