/*
 * Reads both records into one view and, for loaders, repairs what does not read. The view starts
 * from defaults and decoding overwrites a record only when all of it reads, so a failed record
 * still holds usable values. Loading copies the view out, moves unreadable values to backup keys
 * and reports one line. It neither rewrites the reset records nor flushes, so the caller must do
 * both.
 */
#include "profile/ProfileRecords.h"

#include "platform/engine/Log.h"
#include "platform/store/Store.h"
#include "profile/ProfileDefaults.h"

namespace profile {

namespace {

using kp::Store;

// The checks go from key to type to content, so `problem` names the first thing that failed. On
// failure `out` keeps what the caller put there.
RecordState Decode(const RecordLayout& layout, std::span<int> out) {
  RecordState r;
  std::string prefix = std::string("record \"") + layout.key + "\" ";
  r.present = Store::HasKey(layout.key);
  if (!r.present) {
    r.problem = prefix + "is missing";
    return r;
  }
  if (!Store::IsText(layout.key)) {
    r.problem = prefix + "is not a text but " + Store::Describe(layout.key);
    return r;
  }
  std::string why;
  r.readable = DecodeRecord(layout, Store::GetString(layout.key), out, &why);
  if (!r.readable) r.problem = prefix + why;
  return r;
}

std::string StoreName() {
  std::string path = Store::Path();
  return path.empty() ? "profile (in memory)" : "profile " + path;
}

}  // namespace

RecordsView ViewRecords() {
  RecordsView v;
  v.levels = DefaultLevels();
  v.purse = DefaultPurse();
  // One record is enough to count as a profile; the other then reads as missing and is repaired
  // instead of the whole profile being created anew.
  v.present = Store::HasKey(kLevelsKey) || Store::HasKey(kPurseKey);
  if (!v.present) return v;
  // Decoding fills its output only when the whole record reads.
  v.levelsRecord = Decode(kLevelsRecord, v.levels);
  v.purseRecord = Decode(kPurseRecord, v.purse);
  v.readable = v.levelsRecord.readable && v.purseRecord.readable;
  for (const RecordState* r : {&v.levelsRecord, &v.purseRecord})
    if (!r->readable) v.problem += (v.problem.empty() ? "" : "; ") + r->problem;
  return v;
}

std::string FreeBackupKey(const std::string& key) {
  std::string base = key + kUnreadableSuffix;
  if (!Store::HasKey(base)) return base;
  for (int n = 2;; ++n) {
    std::string candidate = base + std::to_string(n);
    if (!Store::HasKey(candidate)) return candidate;
  }
}

LoadOutcome LoadRecords(Levels* levels, Purse* purse, std::string* note) {
  RecordsView v = ViewRecords();
  if (!v.present) return LoadOutcome::kAbsent;
  *levels = v.levels;
  *purse = v.purse;
  if (v.readable) return LoadOutcome::kLoaded;
  std::string kept, reset;
  const std::pair<const char*, const RecordState*> records[] = {{kLevelsKey, &v.levelsRecord},
                                                                {kPurseKey, &v.purseRecord}};
  for (auto [key, state] : records) {
    if (state->readable) continue;
    reset += std::string(reset.empty() ? "\"" : " and \"") + key + "\"";
    // A missing record is reset too, but there is no old value to keep.
    if (!state->present) continue;
    std::string backup = FreeBackupKey(key);
    // Copied before the delete, and by key instead of as text, since the value may not be a text
    // at all.
    Store::CopyKey(key, backup);
    Store::DeleteKey(key);
    kept += (kept.empty() ? "\"" : " and \"") + backup + "\"";
  }
  bool both = !v.levelsRecord.readable && !v.purseRecord.readable;
  // For example, if only the levels fail: record "Sarma" has 3 fields, needs 12; record "Sarma"
  // was reset to defaults and the old value kept under "SarmaUnreadable"; the other record keeps
  // its values.
  std::string line = StoreName() + ": " + v.problem + "; " + (both ? "both records" : "record ") +
                     (both ? "" : reset) + (both ? " were" : " was") + " reset to defaults";
  if (!kept.empty()) line += " and the old value kept under " + kept;
  if (!both) line += "; the other record keeps its values";
  if (note)
    *note = line;
  else
    kp::Log::Error(line);
  return LoadOutcome::kRepaired;
}

}  // namespace profile
