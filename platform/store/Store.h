#pragma once
// The persistent key-value store: every setting, counter and profile record the game keeps
// between launches. Keys hold either a 32-bit integer or a text.
//
// Writes are visible to reads at once; Save() makes everything written so far durable in one
// transaction, so a crash or a power cut loses at most what was written after the last Save().
// The file is held with an exclusive lock while it is open: a second running copy of the game
// on the same file is refused with a clear message instead of racing the first.
// When no file is open, the store lives in memory (tests, headless runs).

#include <string>

namespace kp {

class Store {
 public:
  // Opens (creating folders and file) the store at `path`; false with a one-line `error`,
  // e.g. when another running copy of the game holds the file. Whatever was open before is
  // saved and closed first.
  static bool Open(const std::string& path, std::string* error);
  static void Close();  // flushes first; afterwards the store is a fresh in-memory one
  static bool IsOpen();
  // The file in use, or "" for the in-memory store.
  static std::string Path();
  // $XDG_DATA_HOME (or ~/.local/share)/kobbin-plane/profile.db
  static std::string DefaultPath();
  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key);             // 0 when absent (or not an int)
  static std::string GetString(const std::string& key);  // "" when absent (or not a text)
  static void SetInt(const std::string& key, int value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static bool Save();       // flush: durable, one transaction; false on failure (logged)
  static void UseMemory();  // a fresh in-memory store (tests; headless default)
};

}  // namespace kp
