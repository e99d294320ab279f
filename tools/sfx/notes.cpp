/*
 * Parses the text the tunes are written in. scoreTokens cuts a score into words, and parseNote and
 * parseChord each read a word, sharing pitchClass for the letter and accidental. What follows must
 * match exactly, and anything unreadable throws a ScoreError.
 */
#include "notes.h"

#include <array>
#include <utility>

namespace sfx {

namespace {

[[noreturn]] void bad(std::string_view what, std::string_view token) {
  throw ScoreError(std::string(what) + " \"" + std::string(token) + "\"");
}

// Reads a letter and an optional accidental; returns the pitch class and the characters used.
std::pair<int, std::size_t> pitchClass(std::string_view token) {
  static constexpr std::array<int, 7> kLetters = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (token.empty() || token[0] < 'A' || token[0] > 'G') bad("not a note name", token);
  int pc = kLetters[static_cast<std::size_t>(token[0] - 'A')];
  std::size_t used = 1;
  if (token.size() > 1 && (token[1] == '#' || token[1] == 'b')) {
    pc += token[1] == '#' ? 1 : -1;
    used = 2;
  }
  // Wraps Cb from -1 to 11 and B# from 12 to 0.
  return {(pc + 12) % 12, used};
}

}  // namespace

int parseNote(std::string_view token) {
  const auto [pc, used] = pitchClass(token);
  const std::string_view octave = token.substr(used);
  if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8') bad("note without octave", token);
  // The octave number follows the letter: Cb4 is B3, B#4 is C5.
  int note = 12 * (octave[0] - '0' + 1) + pc;
  // Undoes that wrap: Cb4 comes out as 71 and drops to 59, while B#4 comes out as 60 and rises to
  // 72.
  if (token.substr(0, 2) == "Cb") note -= 12;
  if (token.substr(0, 2) == "B#") note += 12;
  return note;
}

Chord parseChord(std::string_view token) {
  static const std::array<std::pair<std::string_view, std::vector<int>>, 9> kQualities = {{
      {"", {0, 4, 7}},
      {"m", {0, 3, 7}},
      {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}},
      {"m7", {0, 3, 7, 10}},
      {"dim", {0, 3, 6}},
      {"aug", {0, 4, 8}},
      {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},
  }};
  const auto [pc, used] = pitchClass(token);
  const std::string_view quality = token.substr(used);
  for (const auto& [name, intervals] : kQualities) {
    // Compares the whole remainder, so "m" cannot claim "m7" and the table order is free.
    if (name == quality) return Chord{pc, intervals};
  }
  bad("unknown chord", token);
}

// The tokens are views into text, which must outlive them. A bar line needs whitespace around it:
// "C4|" stays one token and then fails as a note.
std::vector<std::string_view> scoreTokens(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\t')) ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '\t') ++end;
    if (end > i && text.substr(i, end - i) != "|") out.push_back(text.substr(i, end - i));
    i = end;
  }
  return out;
}

}  // namespace sfx
