/*
 * Implements the two profile commands, one that prints a store file and one that changes it.
 * Showing opens the store for reading only and prints the two records and the max stage from views
 * that change nothing. Setting checks every word before it opens the store, loads the records
 * (repairing them if needed), applies the changes in memory and saves once. Problems go to the
 * error stream and give exit code 2.
 */
#include "profile/ProfileCommand.h"

#include <filesystem>
#include <iomanip>

#include "platform/store/Store.h"
#include "profile/ProfileDefaults.h"
#include "profile/ProfileRecords.h"
#include "profile/StageProgress.h"

namespace profile {

namespace {

// setw pads only the label, the next item written; a label of 16 characters or more is not cut.
void Row(std::ostream& out, const std::string& label, const std::string& value) {
  out << "  " << std::left << std::setw(16) << label << value << "\n";
}

// The two records are reported independently: an unreadable levels record still lets the purse
// print. The purse comes last, so its failure can simply return.
void PrintRecords(std::ostream& out) {
  RecordsView r = ViewRecords();
  if (!r.present) {
    out << "records:    none yet (a new profile is created at the next start)\n";
    return;
  }
  const char* kResetNote =
      "            (the game resets this record at the next start and keeps the old value)\n";
  if (r.levelsRecord.readable) {
    out << "levels:\n";
    for (int i = 0; i < kLevelCount; ++i) Row(out, kLevelNames[i], std::to_string(r.levels[i]));
  } else {
    out << "levels:     unreadable: " << r.levelsRecord.problem << "\n" << kResetNote;
  }
  if (!r.purseRecord.readable) {
    out << "purse:      unreadable: " << r.purseRecord.problem << "\n" << kResetNote;
    return;
  }
  out << "stars:      " << r.purse[kStars] << "\n";
  out << "best score: " << r.purse[kBestScore] << "\n";
  out << "charges:\n";
  // Relies on the four charge fields being consecutive in PurseField, from laser to bomb.
  for (int i = kLaserCharges; i <= kBombCharges; ++i) {
    std::string name = kPurseNames[i];
    // Keeps only the first word of the name, so "laser charges" prints as "laser" under the
    // "charges:" heading.
    Row(out, name.substr(0, name.find(' ')), std::to_string(r.purse[i]));
  }
}

// The stored value and the state of its shadows follow the first number, so a disagreement between
// them can be seen.
void PrintMaxStage(std::ostream& out) {
  MaxStageView m = ViewMaxStage();
  out << "trusted max stage: " << m.trusted;
  if (!m.present)
    out << " (no \"" << kMaxStageKey << "\" yet)\n";
  else if (m.shadowsAgree)
    out << " (\"" << kMaxStageKey << "\" " << m.stored << ", shadows agree)\n";
  else
    out << " (\"" << kMaxStageKey << "\" " << m.stored << ", shadows DO NOT agree)\n";
}

}  // namespace

int ShowProfile(const std::string& requested, std::ostream& out, std::ostream& err) {
  std::string path = requested.empty() ? kp::Store::DefaultPath() : requested;
  std::error_code ec;
  // The error_code overload does not throw; a path that cannot be examined counts as having no
  // profile.
  if (!std::filesystem::is_regular_file(path, ec)) {
    err << "kobbin-plane: no profile at " << path << "\n";
    return 2;
  }
  std::string error;
  // Only to read: nothing is made beside the file, so a read-only folder is no obstacle.
  if (!kp::Store::OpenToRead(path, &error)) {
    err << "kobbin-plane: " << error << "\n";
    return 2;
  }
  out << "profile:    " << path << "\n";
  PrintRecords(out);
  PrintMaxStage(out);
  kp::Store::Close();
  return 0;
}

}  // namespace profile

namespace profile {

namespace {

// Well under the int limit of 2147483647, so narrowing a checked value loses nothing, and adding
// the largest purse offset (12011) still fits an int.
constexpr long kMaxPurse = 1000000000;

constexpr long kMaxStageSet = 1000000;

// One NAME that can be set. `fields` holds positions in Levels when `level` is true and in Purse
// otherwise; one name may cover several positions, as "guns" does with 2, 3 and 4.
struct Setting {
  const char* name;
  bool level;  // a level (0 to 10) or a purse value
  std::vector<int> fields;
  bool maxStage = false;  // the trusted max stage, with its shadows (1 and up)
};

// A static table, so the Setting pointers collected while parsing stay valid until the changes are
// applied.
const std::vector<Setting>& Settings() {
  static const std::vector<Setting> s = {
      {"health", true, {0}},
      {"armor", true, {1}},
      {"mainGun", true, {2}},
      {"wingGun", true, {3}},
      {"sideGun", true, {4}},
      {"magnet", true, {5}},
      {"shield", true, {6}},
      {"doubleStars", true, {7}},
      {"laser", true, {8}},
      {"tesla", true, {9}},
      {"blades", true, {10}},
      {"bomb", true, {11}},
      {"guns", true, {2, 3, 4}},
      {"stars", false, {kStars}},
      {"bestScore", false, {kBestScore}},
      {"laserCharges", false, {kLaserCharges}},
      {"teslaCharges", false, {kLaserCharges + 1}},
      {"bladesCharges", false, {kLaserCharges + 2}},
      {"bombCharges", false, {kBombCharges}},
      {"maxStage", false, {}, true},
  };
  return s;
}

}  // namespace

int SetProfile(const std::string& requested, const std::vector<std::string>& assignments,
               std::ostream& out, std::ostream& err) {
  if (assignments.empty()) {
    err << "kobbin-plane: profile set needs NAME=VALUE words, e.g. guns=5 stars=1000\n";
    return 2;
  }
  // Collected first and applied only after every word has passed, so one bad word leaves the store
  // unopened.
  std::vector<std::pair<const Setting*, int>> changes;
  for (const std::string& a : assignments) {
    size_t eq = a.find('=');
    std::string name = a.substr(0, eq);
    const Setting* setting = nullptr;
    for (const Setting& s : Settings())
      if (name == s.name) setting = &s;
    char* end = nullptr;
    // Without "=", `end` stays null; the test below checks for that case before it reads *end. In
    // "stars=10x" `end` stops at the "x", so the word is refused. "stars=" needs its own test,
    // because there *end is already the terminator. A number too large for long is clamped by
    // strtol and then fails the range check.
    long value = eq == std::string::npos ? 0 : std::strtol(a.c_str() + eq + 1, &end, 10);
    if (!setting || eq == std::string::npos || eq + 1 == a.size() || *end != 0) {
      err << "kobbin-plane: \"" << a << "\" is not NAME=VALUE with a known name\n";
      return 2;
    }
    // Levels run from 0 to 10, the max stage from 1 to 1000000 and purse values from 0 to
    // 1000000000.
    long lowest = setting->level ? kMinLevel : setting->maxStage ? 1 : 0;
    long highest = setting->level ? kMaxLevel : setting->maxStage ? kMaxStageSet : kMaxPurse;
    if (value < lowest || value > highest) {
      err << "kobbin-plane: \"" << a << "\": " << setting->name << " must be a whole number from "
          << lowest << " to " << highest << "\n";
      return 2;
    }
    changes.emplace_back(setting, static_cast<int>(value));
  }
  std::string path = requested.empty() ? kp::Store::DefaultPath() : requested;
  std::string error;
  if (!kp::Store::Open(path, &error)) {
    err << "kobbin-plane: " << error << "\n";
    return 2;
  }
  // A record that cannot be read is repaired as the game would do it: reset, its old value
  // kept under the backup key. The backup, the repair and the new values are saved together.
  Levels levels = DefaultLevels();
  // With no records in the store LoadRecords leaves its arguments alone, so these defaults become
  // the new profile that the changes are applied to.
  Purse purse = DefaultPurse();
  std::string repair;
  // Passing `repair` keeps the message out of the log, so that it can be printed after the save
  // has succeeded.
  LoadRecords(&levels, &purse, &repair);
  // Applied in the order given, so for a repeated name or for "guns=5 wingGun=2" the later word
  // wins. The max stage has no record fields and goes straight to the store.
  for (auto& [setting, value] : changes) {
    if (setting->maxStage) WriteMaxStage(value);
    for (int f : setting->fields)
      (setting->level ? levels[static_cast<size_t>(f)] : purse[static_cast<size_t>(f)]) = value;
  }
  // Both records are written even if only one changed, because a repair may have deleted the key
  // of the other.
  WriteLevels(levels);
  WritePurse(purse);
  // "updated" only once it is on disk.
  if (!kp::Store::Save(&error)) {
    std::string again;
    if (!kp::Store::Close(&again)) {  // one more try, then what could not be saved is dropped
      err << "kobbin-plane: " << error << "; the profile was not changed\n";
      return 2;
    }
  }
  kp::Store::Close();
  if (!repair.empty()) err << "kobbin-plane: warning: " << repair << "\n";
  out << "profile:    " << path << " updated\n";
  return 0;
}

}  // namespace profile
