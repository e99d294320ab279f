#pragma once
// A terrain piece of the endless ground. For now the ground is a loop of backdrop tiles: a tile
// that falls a whole loop below the camera moves up to the top again.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

class MoveBg : public kp::Component, public RunMember {
  KP_COMPONENT(MoveBg)
  // Run().moveBg: whether the terrain scrolls and whether a bridge waits for the boss.
  float tileHeight = 20;  // world units of one tile; above 0
  int tilesInLoop = 3;    // tiles that take turns; at least 1

  void Awake() override;
  void LateUpdate() override;

 private:
  bool reported_ = false;  // a loop of no length was logged
};
