#pragma once
// Numbers given on the command line and in input scripts: whole numbers in a range the game can
// use, checked as text, so that a number too long for its type is refused rather than wrapped
// or clamped. Messages quote what was given in a short, printable form.

#include <string>

namespace kp {

// The most frames a run counts: 10 million frames are two days at 60 frames a second.
inline constexpr unsigned long long kMaxFrames = 10'000'000;

// Seconds per frame a run may take: from a thousandth of a second (the highest frame rate cap)
// to one second. Shorter frames do nothing a player could see; longer ones skip whole scenes.
inline constexpr double kMinFrameTime = 0.001, kMaxFrameTime = 1.0;

// Reads a whole number from `min` to `max` (digits only). False when `text` is not one.
bool ReadWholeNumber(const std::string& text, unsigned long long min, unsigned long long max,
                     unsigned long long* out);

// "must be a whole number from 0 to 10000000": the end of the message for a bad number.
std::string WholeNumberRange(unsigned long long min, unsigned long long max);

// Reads a finite decimal number (digits, sign, point, exponent; no "nan" or "inf"). False when
// `text` is not one or lies beyond the range of a double.
bool ReadFiniteNumber(const std::string& text, double* out);

// `text` in double quotes for a message on one line: control characters escaped ("\n",
// "\x01"), and a long text cut to its start with its length ("\"1234...\" (400 characters)").
std::string Quoted(const std::string& text);

}  // namespace kp
