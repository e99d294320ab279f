#pragma once
// Stands in for the tutorial level until it is built: a screen that says the training flight
// comes in a later version, then leads on to the comic (a tap, or after `delay` seconds). The
// doors close over it first, as at the tutorial's end. It writes nothing to the store.

#include <string>

#include "platform/anim/Animation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class TutorialStandIn : public kp::Component {
  KP_COMPONENT(TutorialStandIn)
  std::string nextScene = "ComicScene";
  float delay = 6.0f;
  kp::Ptr<kp::Animation> doors;  // closes the screen ("default clip")

  void Start() override;
  void Update() override;
  void LeaveNow();

 private:
  kp::Routine Leave();
  bool leaving_ = false;
  float shown_ = 0;
};
