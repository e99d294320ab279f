// Writes the seed inputs of the record target into a folder: the two records of a new player,
// of a player well into the game, at the ends of their ranges, and one stored as a number.
// Usage: kp_fuzz_seeds DIR
#include <climits>
#include <cstdio>
#include <fstream>
#include <string>

#include "profile/ProfileDefaults.h"
#include "profile/RecordCodec.h"

namespace {

void Write(const std::string& dir, const std::string& name, const std::string& text) {
  std::ofstream(dir + "/" + name, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  using namespace profile;
  Levels max{};
  max.fill(kMaxLevel);
  Levels mixed{3, 10, 0, 7, 1, 4, 9, 2, 6, 8, 5, 10};
  Purse rich{123456, 9876543, 40, 3, 17, 2};
  Purse ends{INT_MAX, INT_MIN, 0, -1, INT_MAX, INT_MIN};
  Write(dir, "new-player", EncodeLevels(DefaultLevels()) + "\n" + EncodePurse(DefaultPurse()));
  Write(dir, "mixed", EncodeLevels(mixed) + "\n" + EncodePurse(rich));
  Write(dir, "ends", EncodeLevels(max) + "\n" + EncodePurse(ends));
  Write(dir, "levels-only", EncodeLevels(mixed));
  Write(dir, "purse-as-number", EncodeLevels(mixed) + "\n=int 1000");
  Write(dir, "extra-field", EncodeLevels(mixed) + "#7\n" + EncodePurse(rich) + "#0#0");
  return 0;
}
