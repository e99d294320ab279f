#pragma once
// The text form of the two profile records: each field is the decimal text of (value + the
// field's offset), fields joined by "#" with no separator at either end. A reader splits at
// "#", parses each field as a signed decimal and subtracts the same offset; fields beyond the
// expected count are ignored.

#include <span>
#include <string>

#include "profile/ProfileKeys.h"

namespace profile {

using Levels = std::array<int, kLevelCount>;  // in record order (LevelField)
using Purse = std::array<int, kPurseCount>;   // in record order (PurseField)

struct RecordLayout {
  const char* key;
  std::span<const int> offsets;
  std::span<const char* const> names;
  bool levels;  // every field is an upgrade level, 0 to 10
};

extern const RecordLayout kLevelsRecord;
extern const RecordLayout kPurseRecord;

std::string EncodeRecord(const RecordLayout& layout, std::span<const int> values);
// Fills `out` (one entry per field) only when the whole record reads; otherwise false with
// `why` naming the field and what is wrong with it.
bool DecodeRecord(const RecordLayout& layout, const std::string& text, std::span<int> out,
                  std::string* why);

inline std::string EncodeLevels(const Levels& v) { return EncodeRecord(kLevelsRecord, v); }
inline std::string EncodePurse(const Purse& v) { return EncodeRecord(kPurseRecord, v); }
inline bool DecodeLevels(const std::string& text, Levels* out, std::string* why) {
  return DecodeRecord(kLevelsRecord, text, *out, why);
}
inline bool DecodePurse(const std::string& text, Purse* out, std::string* why) {
  return DecodeRecord(kPurseRecord, text, *out, why);
}

// Store writes of one record (set-string only; the caller flushes once for the whole save).
void WriteLevels(const Levels& v);
void WritePurse(const Purse& v);

}  // namespace profile
