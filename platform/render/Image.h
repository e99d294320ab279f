#pragma once
// An interface image on a canvas, optionally filled partly (bars, radial timers).

#include <string>

#include "platform/render/UIGraphic.h"

namespace kp {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

class Image : public UIGraphic {
  KP_COMPONENT(Image)
  std::string sprite;  // art path; empty: a plain rectangle of `color`
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;   // 0..1
  bool fillFromEnd = false;  // horizontal: fill from the right; vertical: from the top

  DrawKind Kind() const override;
};

}  // namespace kp
