#pragma once
// The in-app menu ("InAppMenu"): its star counter, counted as the free-stars menu's.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class InApps : public kp::Component {
  KP_COMPONENT(InApps)
  static constexpr const char* kStarsLabelPath =
      "HeaderInApp/AnimationHolder/StarsNumber/StarsNumberInAppText";

  // Counts the header up by `kolicina` stars that Menus().shop.stars already holds.
  void MoneyCounter(int kolicina);
};
