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
  // Opens an existing file only to read it (support tools): nothing is created beside it, so a
  // profile in a read-only folder can still be read. Writes stay in memory; Save() fails.
  static bool OpenToRead(const std::string& path, std::string* error);
  // Flushes, then leaves a fresh in-memory store. False when the flush failed: the changes
  // since the last Save() are lost, and `error` (or, without it, the log) says so.
  static bool Close(std::string* error = nullptr);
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
  // Whether `key` holds a text (false when absent or another kind).
  static bool IsText(const std::string& key);
  // The value of `key` for a message: "the whole number 5", "a blob of 2 bytes", "NULL", ...
  static std::string Describe(const std::string& key);
  // Copies the value of `from` to `to` exactly as stored, whatever its kind (also one the game
  // did not write); false when `from` is absent.
  static bool CopyKey(const std::string& from, const std::string& to);
  // Flush: durable, one transaction. False on failure, with `error` (or, without it, the log)
  // telling why; the changes stay pending for the next Save().
  static bool Save(std::string* error = nullptr);
  static void UseMemory();  // a fresh in-memory store (tests; headless default)
};

}  // namespace kp
