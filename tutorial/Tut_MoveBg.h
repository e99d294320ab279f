#pragma once
// A terrain piece of the tutorial level: the game's piece on the tutorial family's run state
// that does nothing at creation or in a frame, and starts with no defaults (not free in a pool,
// no minimum stage): the tutorial's ground never counts a piece as passed.

#include "world/MoveBg.h"

class Tut_MoveBg : public MoveBg {
  KP_COMPONENT(Tut_MoveBg)
  Tut_MoveBg() {
    JoinFamily(Family::Tutorial);
    isAvailable = false;
    minimumStage = 0;
  }

  void Awake() override {}
  void LateUpdate() override {}
};
