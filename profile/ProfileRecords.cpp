#include "profile/ProfileRecords.h"

#include "platform/engine/Log.h"
#include "platform/store/Store.h"

namespace profile {

namespace {

using kp::Store;

bool Decode(const RecordLayout& layout, std::span<int> out, std::string* problem) {
  std::string prefix = std::string("record \"") + layout.key + "\" ";
  if (!Store::HasKey(layout.key)) {
    *problem = prefix + "is missing";
    return false;
  }
  std::string why;
  if (DecodeRecord(layout, Store::GetString(layout.key), out, &why)) return true;
  *problem = prefix + why;
  return false;
}

std::string StoreName() {
  std::string path = Store::Path();
  return path.empty() ? "profile (in memory)" : "profile " + path;
}

}  // namespace

RecordsView ViewRecords() {
  RecordsView v;
  v.present = Store::HasKey(kLevelsKey) || Store::HasKey(kPurseKey);
  if (!v.present) return v;
  v.readable =
      Decode(kLevelsRecord, v.levels, &v.problem) && Decode(kPurseRecord, v.purse, &v.problem);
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

LoadOutcome LoadRecords(Levels* levels, Purse* purse) {
  RecordsView v = ViewRecords();
  if (!v.present) return LoadOutcome::kAbsent;
  if (v.readable) {
    *levels = v.levels;
    *purse = v.purse;
    return LoadOutcome::kLoaded;
  }
  std::string kept;
  for (const char* key : {kLevelsKey, kPurseKey}) {
    if (!Store::HasKey(key)) continue;
    std::string backup = FreeBackupKey(key);
    Store::SetString(backup, Store::GetString(key));
    Store::DeleteKey(key);
    kept += (kept.empty() ? "\"" : " and \"") + backup + "\"";
  }
  kp::Log::Error(StoreName() + ": " + v.problem +
                 "; the profile was reset to defaults and the old record text kept under " + kept);
  return LoadOutcome::kReset;
}

}  // namespace profile
