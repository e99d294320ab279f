/*
 * Reads the text once from left to right with a stack of colours: accepted tags push or pop, and
 * the characters between them gather into a run painted in the top colour. StripRichText goes
 * through the same parser, so both agree on what is a tag.
 */
#include "platform/render/RichText.h"

#include <cstdlib>

namespace kp {

namespace {

bool ParseHexColor(const std::string& s, Color& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  auto byte = [&](size_t at) {
    return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
  };
  out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
  return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> stack{base};
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    // An empty tag pair leaves no seam: "a<color=#ff0000></color>b" comes out as the single run
    // "ab".
    if (!runs.empty() && runs.back().color == stack.back())
      runs.back().text += current;
    else
      runs.push_back({current, stack.back()});
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 7, "<color=") == 0) {
      size_t close = text.find('>', i);
      Color c;
      if (close != std::string::npos && ParseHexColor(text.substr(i + 7, close - i - 7), c)) {
        flush();
        // Scaled by the base alpha, not the enclosing tag's: 0x80 under a base of 0.5 gives about
        // 0.25.
        c.a *= base.a;
        stack.push_back(c);
        i = close + 1;
        continue;
      }
    } else if (text.compare(i, 8, "</color>") == 0 && stack.size() > 1) {
      flush();
      stack.pop_back();
      i += 8;
      continue;
    }
    current += text[i++];
  }
  flush();
  return runs;
}

std::string StripRichText(const std::string& text) {
  std::string out;
  for (auto& r : ParseRichText(text, Color{})) out += r.text;
  return out;
}

}  // namespace kp
