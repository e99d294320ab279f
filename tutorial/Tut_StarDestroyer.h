#pragma once
// A star of the tutorial level: the game's star trigger, whose magnet pull moves it a fixed
// 0.25 units a frame toward the plane.

#include "plane/StarDestroyer.h"

class Tut_StarDestroyer : public StarDestroyer {
  KP_COMPONENT(Tut_StarDestroyer)
  static constexpr float kDragPerFrame = 0.25f;

 protected:
  float DragStep() const override { return kDragPerFrame; }
};
