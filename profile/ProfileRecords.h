#pragma once
// Reading both profile records together, as every loader of the profile does, and the
// recovery from records that cannot be read.
//
// A record that is missing or not a text, has too few fields, a field that is not a whole
// number or a level outside 0 to 10 cannot be read. The loaders then reset that record, and
// only that one, to defaults: the other record keeps its values. The old value is kept first
// under a backup key ("SarmaUnreadable", then "SarmaUnreadable2", ...) exactly as it was
// stored, so that nothing is lost, and one log line names the file, the record and the field.

#include <string>

#include "profile/RecordCodec.h"

namespace profile {

// One record, read without changing anything.
struct RecordState {
  bool present = false;   // the key exists
  bool readable = false;  // it exists and decodes
  std::string problem;    // when not readable: record, field and what is wrong
};

// What the store holds, read without changing anything. A record that is not readable holds
// the defaults here.
struct RecordsView {
  bool present = false;   // at least one of the two records exists
  bool readable = false;  // both exist and decode
  std::string problem;    // when present but not readable: the problems of both, joined
  RecordState levelsRecord, purseRecord;
  Levels levels{};
  Purse purse{};
};
RecordsView ViewRecords();

enum class LoadOutcome {
  kAbsent,    // no records: a new profile (the arguments are left alone)
  kLoaded,    // both records decoded into the arguments
  kRepaired,  // one record or both were missing or unreadable: they hold the defaults in the
              // arguments, their old values were copied to backup keys and the log told (or
              // `note` was given it); the readable one is loaded. The caller saves both
              // records, and that save flushes the backups along with them
};
// `note`: where the one line about a repair goes instead of the log (a tool that says it only
// once the repair is on disk).
LoadOutcome LoadRecords(Levels* levels, Purse* purse, std::string* note = nullptr);

// The backup key an unreadable copy of `key` goes to: the first of "<key>Unreadable",
// "<key>Unreadable2", ... that is not taken.
std::string FreeBackupKey(const std::string& key);

}  // namespace profile
