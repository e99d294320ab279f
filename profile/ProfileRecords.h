#pragma once
// Reading both profile records together, as every loader of the profile does, and the
// recovery from records that cannot be read.
//
// A record with too few fields, a field that is not a whole number or a level outside 0 to 10
// makes the whole profile unreadable. The loaders then reset it to defaults, but first keep
// the old texts under backup keys ("SarmaUnreadable", ...) so that nothing is silently lost,
// and say so in one log line naming the file, the record and the field.

#include <string>

#include "profile/RecordCodec.h"

namespace profile {

// What the store holds, read without changing anything.
struct RecordsView {
  bool present = false;   // at least one of the two records exists
  bool readable = false;  // both exist and decode
  std::string problem;    // when present but not readable: record, field and what is wrong
  Levels levels{};
  Purse purse{};
};
RecordsView ViewRecords();

enum class LoadOutcome {
  kAbsent,  // no records: a new profile
  kLoaded,  // both records decoded into the arguments
  kReset,   // unreadable: the texts were moved to backup keys and the log told; the caller
            // creates a fresh profile, whose save flushes the backup along with it
};
LoadOutcome LoadRecords(Levels* levels, Purse* purse);

// The backup key an unreadable copy of `key` goes to: the first of "<key>Unreadable",
// "<key>Unreadable2", ... that is not taken.
std::string FreeBackupKey(const std::string& key);

}  // namespace profile
