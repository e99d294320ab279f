/*
 * Converts a record between its int values and its "#"-joined text, driven by a RecordLayout that
 * supplies the key, offsets, field names and whether level limits apply. Encoding adds each offset
 * and decoding subtracts it, so both must use the same layout. Decoding checks the whole record
 * before it hands out any value.
 */
#include "profile/RecordCodec.h"

#include <charconv>
#include <climits>
#include <vector>

#include "platform/store/QuotedText.h"
#include "platform/store/Store.h"

namespace profile {

const RecordLayout kLevelsRecord{kLevelsKey, kLevelOffsets, kLevelNames, true};
const RecordLayout kPurseRecord{kPurseKey, kPurseOffsets, kPurseNames, false};

// `values` must have an entry for each offset. A health level of 5 is stored as 5 + 3817 = 3822.
std::string EncodeRecord(const RecordLayout& layout, std::span<const int> values) {
  std::string text;
  for (size_t i = 0; i < layout.offsets.size(); ++i) {
    if (i > 0) text += '#';
    // Wide arithmetic: a value near the int limits plus its offset must not wrap.
    text += std::to_string(static_cast<long long>(values[i]) + layout.offsets[i]);
  }
  return text;
}

bool DecodeRecord(const RecordLayout& layout, const std::string& text, std::span<int> out,
                  std::string* why) {
  const size_t count = layout.offsets.size();
  std::vector<std::string_view> fields;
  std::string_view rest = text;
  for (;;) {  // fields beyond the count are ignored, so not even split off
    size_t hash = rest.find('#');
    // Without a further "#" the rest of the text becomes the last field. Even an empty text gives
    // one empty field, so it is reported as having 1 field.
    fields.push_back(rest.substr(0, hash));
    if (hash == std::string_view::npos || fields.size() == count) break;
    rest.remove_prefix(hash + 1);
  }
  if (fields.size() < count) {
    *why = "has " + std::to_string(fields.size()) + " field" + (fields.size() == 1 ? "" : "s") +
           ", needs " + std::to_string(count);
    return false;
  }
  // Decoded values wait here, so a bad later field cannot leave `out` half filled.
  std::vector<int> values(count);
  for (size_t i = 0; i < count; ++i) {
    std::string_view f = fields[i];
    std::string name = "field " + std::to_string(i + 1) + " (" + layout.names[i] + ")";
    long long stored = 0;
    auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), stored);
    // from_chars takes a minus sign but no plus sign or leading space, and stops at the first
    // other character; the end test therefore refuses "38x7".
    if (f.empty() || ec != std::errc() || end != f.data() + f.size()) {
      *why = name + " " + kp::QuoteText(f) + " is not a whole number";
      return false;
    }
    long long value = stored - layout.offsets[i];
    // Checked while still 64 bits wide, before the narrowing to int.
    if (value < INT_MIN || value > INT_MAX) {
      *why = name + " " + kp::QuoteText(f) + " is out of range";
      return false;
    }
    if (layout.levels && (value < kMinLevel || value > kMaxLevel)) {
      *why = name + " is level " + std::to_string(value) + ", outside " +
             std::to_string(kMinLevel) + " to " + std::to_string(kMaxLevel);
      return false;
    }
    values[i] = static_cast<int>(value);
  }
  for (size_t i = 0; i < count; ++i) out[i] = values[i];
  return true;
}

void WriteLevels(const Levels& v) { kp::Store::SetString(kLevelsKey, EncodeLevels(v)); }
void WritePurse(const Purse& v) { kp::Store::SetString(kPurseKey, EncodePurse(v)); }

}  // namespace profile
