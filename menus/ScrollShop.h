#pragma once
// The hangar list's arrow buttons: each press moves the scroll bar "Scrollbar" by a twentieth.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/ui/ScrollView.h"

class ScrollShop : public kp::Component {
  KP_COMPONENT(ScrollShop)
  kp::Ptr<kp::Scrollbar> SC;
  float step = 0.05f;

  void Start() override;
  void ScrollUp();
  void ScrollDown();

 private:
  void Move(float by);
};
