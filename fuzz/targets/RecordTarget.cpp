// Bytes read as the two profile records and loaded as a start of the game loads them.
//
// The input is the upgrade-level record, a newline, then the purse record; without a newline
// only the level record is stored. A record written "=int N" is stored as the whole number N
// instead of a text, as a damaged or foreign profile may hold it.
//
// Promises checked: a record that decodes encodes back to the same values, and loading never
// loses what the store held: each record's value is still under its key or under its backup key.
#include <charconv>
#include <string>
#include <string_view>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/store/Store.h"
#include "profile/ProfileRecords.h"
#include "profile/RecordCodec.h"

namespace kpfuzz {

namespace {

using kp::Store;

struct Stored {
  bool present = false;
  bool asInt = false;
  int number = 0;
  std::string text;
};

Stored Parse(std::string_view field) {
  Stored s;
  s.present = true;
  constexpr std::string_view kInt = "=int ";
  if (field.substr(0, kInt.size()) == kInt) {
    std::string_view digits = field.substr(kInt.size());
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), s.number);
    s.asInt = ec == std::errc() && end == digits.data() + digits.size();
  }
  if (!s.asInt) s.text = std::string(field);
  return s;
}

void Put(const char* key, const Stored& s) {
  if (!s.present) return;
  if (s.asInt)
    Store::SetInt(key, s.number);
  else
    Store::SetString(key, s.text);
}

// The value is still under `key` or was copied whole to its first backup key.
bool Kept(const char* key, const Stored& s) {
  if (!s.present) return true;
  std::string backup = std::string(key) + profile::kUnreadableSuffix;
  if (s.asInt)
    return (Store::HasKey(key) && Store::GetInt(key) == s.number) ||
           (Store::HasKey(backup) && (Store::GetInt(backup) == s.number ||
                                      Store::GetString(backup) == std::to_string(s.number)));
  return (Store::HasKey(key) && Store::GetString(key) == s.text) ||
         (Store::HasKey(backup) && Store::GetString(backup) == s.text);
}

template <typename Values>
void CheckRoundTrip(const profile::RecordLayout& layout, const std::string& text) {
  Values values{};
  std::string why;
  if (!profile::DecodeRecord(layout, text, values, &why)) return;
  Values again{};
  if (!profile::DecodeRecord(layout, profile::EncodeRecord(layout, values), again, &why) ||
      again != values)
    Broken("a record that decodes encodes back to the same values");
}

}  // namespace

int ReadProfileRecords(const uint8_t* data, size_t size) {
  QuietLog();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t newline = input.find('\n');
  Stored levels = Parse(input.substr(0, newline));
  Stored purse;
  if (newline != std::string_view::npos) purse = Parse(input.substr(newline + 1));

  for (const Stored* s : {&levels, &purse}) {
    if (!s->present || s->asInt) continue;
    CheckRoundTrip<profile::Levels>(profile::kLevelsRecord, s->text);
    CheckRoundTrip<profile::Purse>(profile::kPurseRecord, s->text);
  }

  Store::UseMemory();
  Put(profile::kLevelsKey, levels);
  Put(profile::kPurseKey, purse);
  profile::Levels loadedLevels{};
  profile::Purse loadedPurse{};
  profile::LoadOutcome outcome = profile::LoadRecords(&loadedLevels, &loadedPurse);
  if (outcome == profile::LoadOutcome::kAbsent && (levels.present || purse.present))
    Broken("stored records are found");
  if (!Kept(profile::kLevelsKey, levels) || !Kept(profile::kPurseKey, purse))
    Broken("a load keeps each record's value under its key or its backup key");
  return 0;
}

}  // namespace kpfuzz
