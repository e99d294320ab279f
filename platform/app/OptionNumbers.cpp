#include "platform/app/OptionNumbers.h"

#include <limits>

namespace kp {

bool ReadWholeNumber(const std::string& text, unsigned long long min, unsigned long long max,
                     unsigned long long* out) {
  if (text.empty()) return false;
  unsigned long long value = 0;
  const unsigned long long limit = std::numeric_limits<unsigned long long>::max();
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    auto digit = static_cast<unsigned long long>(c - '0');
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

}  // namespace kp
