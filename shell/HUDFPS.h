#pragma once
// The frame-rate display: the mean unscaled rate over each half second, "59.98 FPS", yellow
// under 25 and green otherwise. HUDFPS1 writes to a world text, HUDFPSnewUI to an interface
// text; both to the Text on their own object. A frame of no time (a paused clock) is left out
// of the mean rather than divided by.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/Text.h"

class HUDFPS1 : public kp::Component {
  KP_COMPONENT(HUDFPS1)
  float updateInterval = 0.5f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  kp::Ptr<kp::Text> guiText1;

  void Start() override;
  void Update() override;
};

class HUDFPSnewUI : public HUDFPS1 {
  KP_COMPONENT(HUDFPSnewUI)
};
