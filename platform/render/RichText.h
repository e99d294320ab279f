#pragma once
// Splits a text with <color=#rrggbb[aa]>...</color> tags into runs of one colour each.
// Unknown or unbalanced tags are kept as plain text.

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace kp {

struct TextRun {
  std::string text;
  Color color;
  bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(const std::string& text, Color base);
// The text without its tags.
std::string StripRichText(const std::string& text);

}  // namespace kp
