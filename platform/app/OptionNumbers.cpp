/*
 * Turns option text into checked numbers and words the refusals. Both readers return false for
 * empty or malformed text and write `out` only on success, so a caller's default survives a
 * failure. Quoted and WholeNumberRange supply the two halves of a message: what was given and what
 * was wanted.
 */
#include "platform/app/OptionNumbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kp {

namespace {
constexpr size_t kQuotedLength = 40;  // characters of a given text a message shows
}

bool ReadWholeNumber(const std::string& text, unsigned long long min, unsigned long long max,
                     unsigned long long* out) {
  if (text.empty()) return false;
  unsigned long long value = 0;
  const unsigned long long limit = std::numeric_limits<unsigned long long>::max();
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    auto digit = static_cast<unsigned long long>(c - '0');
    // Tested before multiplying, because unsigned overflow wraps silently. With a 64-bit limit,
    // 1844674407370955161 may still take a final 5 but not a 6.
    if (value > (limit - digit) / 10) return false;
    value = value * 10 + digit;
  }
  if (value < min || value > max) return false;
  *out = value;
  return true;
}

std::string WholeNumberRange(unsigned long long min, unsigned long long max) {
  return "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

bool ReadFiniteNumber(const std::string& text, double* out) {
  if (text.empty()) return false;
  // Only what a person writes for a number: strtod alone would take "nan", "inf", hex floats
  // and leading blanks.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
      return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  // The end test refuses text that only starts as a number, such as "1e" or "1-2".
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  if (errno == ERANGE && std::fabs(v) > 1) return false;  // overflow; underflow reads as ~0
  *out = v;
  return true;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  size_t shown = 0;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    // Past the limit only UTF-8 continuation bytes (10xxxxxx) are still copied. `shown` counts
    // bytes of `text`, so an escape counts as one.
    if (shown >= kQuotedLength && (c & 0xc0) != 0x80) break;  // never half a character
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    } else {
      out += ch;
    }
    ++shown;
  }
  if (shown < text.size()) out += "...";
  out += "\"";
  if (shown < text.size()) out += " (" + std::to_string(text.size()) + " characters)";
  return out;
}

}  // namespace kp
