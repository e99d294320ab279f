#pragma once
// A text label: world text when the object has no UIRect (a fontSize of kPixelsPerUnit, 30, is
// one world unit tall),
// interface text inside its UIRect otherwise. Rich text colour tags are understood:
// "Costs <color=#0000ff>400</color> stars".

#include <string>

#include "platform/render/UIGraphic.h"

namespace kp {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class Text : public UIGraphic {
  KP_COMPONENT(Text)
  std::string text;
  std::string font = kDefaultFont;  // a face of kFontFaces (Design.h)
  int fontSize = 32;                // design pixels
  TextAlign alignment = TextAlign::Center;
  bool richText = true;
  Color outlineColor{0, 0, 0, 0};  // alpha 0: no outline
  int outlineWidth = 0;            // design pixels

  const std::string* DisplayText() const override { return &text; }
  bool WorldBounds(Rect& out) const override;
  DrawKind Kind() const override;
};

}  // namespace kp
