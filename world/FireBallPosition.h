#pragma once
// A wave of fireballs: at creation each child takes one of five lanes across the view, never
// the lane of the fireball before it.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class FireBallPosition : public kp::Component {
  KP_COMPONENT(FireBallPosition)
  std::vector<float> positions{-10, -5, 0, 5, 10};  // the lanes' x
  int randomNumber = 0;
  int randomNumberOld = -1;
  void Awake() override;
};
