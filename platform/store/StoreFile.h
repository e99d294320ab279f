#pragma once
// The store's file: one SQLite database with a single table of keys and values.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/FileLock.h"
#include "platform/store/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kp {

class StoreFile {
 public:
  // Creates the folders and the file when missing, takes the lock and checks the file.
  static std::unique_ptr<StoreFile> Open(const std::string& path, std::string* error);
  // Opens an existing file only to read it: nothing is created beside it (no lock, no log), so
  // a profile in a read-only folder or on a read-only disk can still be looked at. Write fails.
  static std::unique_ptr<StoreFile> OpenToRead(const std::string& path, std::string* error);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  const std::string& Path() const { return path_; }
  // Hands every stored key and value to `visit`.
  bool ReadAll(const std::function<void(const std::string&, const StoredValue&)>& visit,
               std::string* error);
  // Applies the changes in one transaction: all of them or none.
  bool Write(const std::vector<StoreChange>& changes, std::string* error);

 private:
  StoreFile() = default;
  bool Exec(const char* sql, std::string* error);
  bool Prepare(const char* sql, sqlite3_stmt** stmt, std::string* error);
  bool Step(sqlite3_stmt* stmt, std::string* error);
  bool CheckIntact(std::string* error);
  std::string Failure(const std::string& doing) const;

  std::string path_;
  std::unique_ptr<FileLock> lock_;
  bool readOnly_ = false;
  bool hasTable_ = true;  // a file opened to read may hold no keys table yet (an empty file)
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
};

}  // namespace kp
