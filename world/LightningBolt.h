#pragma once
// A lightning line's flicker: at creation its material's "_StartSeed" gets a random value from
// 0 to 1000, so two bolts never flicker alike.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class LightningBolt : public kp::Component {
  KP_COMPONENT(LightningBolt)
  void Awake() override;
};
