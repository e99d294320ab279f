/*
 * Keeps the whole profile in memory and writes back just the keys that changed. Opening closes the
 * previous store, reads the file into a new map and installs it once the read has succeeded.
 * Setters then change the map and mark the key dirty, and Save() turns the dirty keys into one
 * list of changes for StoreFile. The methods share one process-wide state and take no lock around
 * it, so callers must not use them from two threads at once.
 */
#include "platform/store/Store.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/QuotedText.h"
#include "platform/store/StoreFile.h"

namespace kp {

namespace {

// The values live in memory, so every read is a map look-up and every write is visible at
// once; the keys changed since the last Save() wait in `dirty` for the next transaction.
struct StoreState {
  std::unordered_map<std::string, StoredValue> values;
  // A key listed here but absent from `values` stands for a deletion.
  std::set<std::string> dirty;
  std::unique_ptr<StoreFile> file;
};

StoreState& State() {
  static StoreState state;
  return state;
}

// The pointer goes stale once the key is erased or the map is cleared, so it is used at once and
// not kept.
const StoredValue* Find(const std::string& key) {
  auto& values = State().values;
  auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

void Put(const std::string& key, StoredValue v) {
  State().values[key] = std::move(v);
  State().dirty.insert(key);
}

// Takes `file` (just opened, or null with its error `e`) as the store's file, with its values.
bool Use(std::unique_ptr<StoreFile> file, const std::string& path, std::string e,
         std::string* error) {
  // Filled apart from the shared state, so a read that fails halfway leaves no partial profile
  // behind.
  std::unordered_map<std::string, StoredValue> values;
  if (file) {
    bool read = file->ReadAll(
        [&](const std::string& key, const StoredValue& v) {
          if (v.kind != StoredValue::Kind::kInt && v.kind != StoredValue::Kind::kText)
            Log::Warn("profile " + path + ": key " + QuoteText(key) +
                      " holds neither a whole number nor a text; it reads as 0 and \"\"");
          values[key] = v;
        },
        &e);
    // Dropping the file closes it and sends a failed read down the same path as a failed open.
    if (!read) file.reset();
  }
  if (!file) {
    if (error) *error = e;
    return false;
  }
  StoreState& s = State();
  s.values = std::move(values);
  s.dirty.clear();
  s.file = std::move(file);
  return true;
}

}  // namespace

bool Store::Open(const std::string& path, std::string* error) {
  // Comes before the open because the lock is exclusive: opening the same path again would
  // otherwise be refused by our own lock. A failed save goes to the log here, and if the open then
  // fails, an empty in-memory store remains.
  Close();
  std::string e;
  std::unique_ptr<StoreFile> file = StoreFile::Open(path, &e);
  return Use(std::move(file), path, e, error);
}

bool Store::OpenToRead(const std::string& path, std::string* error) {
  Close();
  std::string e;
  std::unique_ptr<StoreFile> file = StoreFile::OpenToRead(path, &e);
  return Use(std::move(file), path, e, error);
}

bool Store::Close(std::string* error) {
  StoreState& s = State();
  bool saved = true;
  if (s.file) {
    std::string e;
    saved = Save(&e);
    if (!saved) {
      e += "; the changes since the last save are lost";
      if (error)
        *error = e;
      else
        Log::Error(e);
    }
  }
  // Done even when the save failed, so the lock is given back and the next store starts empty.
  s.file.reset();
  s.values.clear();
  s.dirty.clear();
  return saved;
}

bool Store::IsOpen() { return State().file != nullptr; }

std::string Store::Path() { return State().file ? State().file->Path() : std::string(); }

std::string Store::DefaultPath() {
  // Relative values of XDG_DATA_HOME are to be ignored.
  std::string base;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    // With neither variable usable the base becomes "./.local/share", under the current folder.
    base = std::string(home && home[0] ? home : ".") + "/.local/share";
  }
  return base + "/kobbin-plane/profile.db";
}

bool Store::HasKey(const std::string& key) { return Find(key) != nullptr; }

int Store::GetInt(const std::string& key) {
  const StoredValue* v = Find(key);
  return v && v->kind == StoredValue::Kind::kInt ? v->number : 0;
}

std::string Store::GetString(const std::string& key) {
  const StoredValue* v = Find(key);
  return v && v->kind == StoredValue::Kind::kText ? v->text : std::string();
}

void Store::SetInt(const std::string& key, int value) {
  StoredValue v;
  v.number = value;
  Put(key, std::move(v));
}

void Store::SetString(const std::string& key, const std::string& value) {
  StoredValue v;
  v.kind = StoredValue::Kind::kText;
  v.text = value;
  Put(key, std::move(v));
}

void Store::DeleteKey(const std::string& key) {
  // Deleting an absent key leaves nothing to save. A key set and then deleted between two saves
  // still goes out as a deletion, which matches no row if the file never had it.
  if (State().values.erase(key) > 0) State().dirty.insert(key);
}

bool Store::IsText(const std::string& key) {
  const StoredValue* v = Find(key);
  return v && v->kind == StoredValue::Kind::kText;
}

std::string Store::Describe(const std::string& key) {
  const StoredValue* v = Find(key);
  return v ? DescribeStoredValue(*v) : std::string("nothing");
}

bool Store::CopyKey(const std::string& from, const std::string& to) {
  const StoredValue* v = Find(from);
  if (!v) return false;
  // Put moves from what it is given, so it gets a copy and `from` keeps its value.
  StoredValue copy = *v;
  Put(to, std::move(copy));
  return true;
}

bool Store::Save(std::string* error) {
  StoreState& s = State();
  if (!s.file) {
    // In memory there is nowhere to write, so the marks are dropped and the save counts as done.
    s.dirty.clear();
    return true;
  }
  if (s.dirty.empty()) return true;
  std::vector<StoreChange> changes;
  changes.reserve(s.dirty.size());
  for (const std::string& key : s.dirty) {
    const StoredValue* v = Find(key);
    // No value means the row is removed: after SetInt("a", 5) and DeleteKey("a"), the change is
    // "a" with nullopt.
    changes.push_back({key, v ? std::optional<StoredValue>(*v) : std::nullopt});
  }
  std::string e;
  if (!s.file->Write(changes, &e)) {
    // The changes stay pending, so the next Save() tries them again.
    if (error)
      *error = e;
    else
      Log::Error(e);
    return false;
  }
  s.dirty.clear();
  return true;
}

void Store::UseMemory() { Close(); }

}  // namespace kp
