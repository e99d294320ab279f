#pragma once
// A text label: world text when the object has no UIRect (a fontSize of kPixelsPerUnit, 30, is
// one world unit tall),
// interface text inside its UIRect otherwise. Rich text colour tags are understood:
// "Costs <color=#0000ff>400</color> stars". An interface text with `wrap` set also breaks its
// lines at spaces so that each fits the width of its rectangle.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/UIGraphic.h"

namespace kp {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

// A text as the renderer last laid it out: its runs of one colour, line by line, with the keys of
// their glyph images. Kept until the text, its font, size, outline or colour changes.
struct TextLayout {
  uint64_t renderer = 0;  // which renderer laid it out (0: none)
  std::string text, font;
  int size = 0, outline = 0;
  bool richText = true;
  float wrapWidth = 0;  // pixels the lines were broken to fit; 0: only at line breaks
  Color color;
  void* face = nullptr;  // the renderer's font
  struct Run {
    std::string text, key, outlineKey;
    Color color;
  };
  std::vector<Run> runs;
  std::vector<size_t> lineEnds;  // one past the last run of each line
};

class Text : public UIGraphic {
  KP_COMPONENT(Text)
  std::string text;
  std::string font = kDefaultFont;  // a face of kFontFaces (Design.h)
  int fontSize = 32;                // design pixels
  TextAlign alignment = TextAlign::Center;
  bool richText = true;
  bool wrap = false;
  Color outlineColor{0, 0, 0, 0};  // alpha 0: no outline
  int outlineWidth = 0;            // design pixels

  const std::string* DisplayText() const override { return &text; }
  mutable TextLayout layout;  // kept by the renderer
  bool WorldBounds(Rect& out) const override;
  DrawKind Kind() const override;
};

}  // namespace kp
