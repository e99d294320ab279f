#pragma once
// Numbers given on the command line and in input scripts: whole numbers in a range the game can
// use, checked as text, so that a number too long for its type is refused rather than wrapped
// or clamped.

#include <string>

namespace kp {

// The most frames a run counts: 10 million frames are two days at 60 frames a second.
inline constexpr unsigned long long kMaxFrames = 10'000'000;

// Reads a whole number from `min` to `max` (digits only). False when `text` is not one.
bool ReadWholeNumber(const std::string& text, unsigned long long min, unsigned long long max,
                     unsigned long long* out);

// "must be a whole number from 0 to 10000000": the end of the message for a bad number.
std::string WholeNumberRange(unsigned long long min, unsigned long long max);

}  // namespace kp
