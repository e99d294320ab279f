#pragma once
// A terrain piece of the endless ground. For now the ground is a loop of backdrop tiles: a tile
// that falls a whole loop below the camera moves up to the top again.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class MoveBg : public kp::Component {
  KP_COMPONENT(MoveBg)
  static inline bool canMove = false;    // the terrain scrolls (set when play starts)
  static inline bool hasBridge = false;  // a bridge piece waits for the boss
  float tileHeight = 20;                 // world units of one tile
  int tilesInLoop = 3;                   // tiles that take turns

  void Awake() override;
  void LateUpdate() override;
};
