// Note and chord names as written in the music: "C4", "F#5", "Bb3"; "C", "Am", "G7", "Fmaj7".
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sfx {

// Thrown for a token the music cannot be read from; the message quotes the token.
class ScoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// MIDI note number of a note name (C4 = 60).
int parseNote(std::string_view token);

struct Chord {
  int root = 0;                // pitch class, C = 0
  std::vector<int> intervals;  // semitones above the root, the root (0) first
};
// Qualities: "" major, m, 7, maj7, m7, dim, aug, sus2, sus4.
Chord parseChord(std::string_view token);

// Splits music text on whitespace; bar lines '|' are for the reader and are dropped.
std::vector<std::string_view> scoreTokens(std::string_view text);

}  // namespace sfx
