/*
 * Escapes byte by byte; the cut is made on the input, so the escaped result can be longer than
 * kQuotedPrefix.
 */
#include "platform/store/QuotedText.h"

#include <cstdio>

namespace kp {

std::string QuoteText(std::string_view text) {
  std::string out = "\"";
  std::string_view shown = text.substr(0, kQuotedPrefix);
  for (char c : shown) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u >= 0x7f) {
      // The unsigned byte keeps %02x at two digits: 0xE9 gives \xe9.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += c;
    }
  }
  // A 50-byte text shows 40 bytes, then ..." (50 bytes).
  if (shown.size() < text.size())
    out += "...\" (" + std::to_string(text.size()) + " bytes)";
  else
    out += '"';
  return out;
}

}  // namespace kp
