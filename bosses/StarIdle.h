#pragma once
// A star pick-up's clip event: back to its idle clip "StarIdle".

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class StarIdle : public kp::Component {
  KP_COMPONENT(StarIdle)
  void PlayIdle();
};
