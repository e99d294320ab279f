#include "platform/store/StoreFile.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/store/StorePath.h"

namespace kp {

namespace {

std::string Describe(const std::string& path) { return "profile " + path; }

}  // namespace

std::unique_ptr<StoreFile> StoreFile::Open(const std::string& path, std::string* error) {
  if (!CheckStorePath(path, Describe(path), error)) return nullptr;
  std::unique_ptr<StoreFile> f(new StoreFile());
  f->path_ = path;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) {
      *error =
          Describe(path) + ": cannot create the folder " + parent.string() + ": " + ec.message();
      return nullptr;
    }
  }
  // The lock comes before SQLite touches the file, so a second copy never gets as far as
  // reading a database the first one is writing.
  f->lock_ = FileLock::Acquire(path + ".lock", Describe(path), error);
  if (!f->lock_) return nullptr;

  int rc =
      sqlite3_open_v2(path.c_str(), &f->db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    *error = f->Failure("cannot open");
    return nullptr;
  }
  sqlite3_extended_result_codes(f->db_, 1);
  // WAL: a commit appends to the log and never rewrites pages in place, so a crash halfway
  // through leaves the last committed state readable. synchronous=FULL syncs the log at every
  // commit: with NORMAL a power cut may roll back commits that Save() already reported as done.
  // Saves come at stage clears and purchases, not every frame, so the extra sync is cheap.
  if (!f->Exec("PRAGMA journal_mode=WAL", error) || !f->Exec("PRAGMA synchronous=FULL", error) ||
      !f->Exec("CREATE TABLE IF NOT EXISTS keyvalue ("
               "key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
               error))
    return nullptr;

  if (!f->CheckIntact(error)) return nullptr;

  if (!f->Prepare("BEGIN IMMEDIATE", &f->begin_, error) ||
      !f->Prepare("COMMIT", &f->commit_, error) || !f->Prepare("ROLLBACK", &f->rollback_, error) ||
      !f->Prepare("INSERT INTO keyvalue (key, value) VALUES (?1, ?2) "
                  "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                  &f->upsert_, error) ||
      !f->Prepare("DELETE FROM keyvalue WHERE key = ?1", &f->remove_, error) ||
      !f->Prepare("SELECT key, value FROM keyvalue", &f->selectAll_, error))
    return nullptr;
  return f;
}

namespace {

// The path as an SQLite URI ("file:" and the path with every unusual byte escaped).
std::string FileUri(const std::string& path, const char* query) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?" + query;
}

}  // namespace

std::unique_ptr<StoreFile> StoreFile::OpenToRead(const std::string& path, std::string* error) {
  struct stat st = {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    *error = Describe(path) + ": is not a regular file";
    return nullptr;
  }
  if (access(path.c_str(), R_OK) != 0) {
    *error = Describe(path) + ": cannot be read (" + std::strerror(errno) + ")";
    return nullptr;
  }
  std::unique_ptr<StoreFile> f(new StoreFile());
  f->path_ = path;
  f->readOnly_ = true;
  // Without a log beside the file every committed change is in the file itself, and reading it
  // as it stands ("immutable") needs nothing else: no lock file, no shared-memory file. With a
  // log (the game has it open, or stopped before merging it) SQLite must read the log too.
  struct stat wal = {};
  bool logged = stat((path + "-wal").c_str(), &wal) == 0 && wal.st_size > 0;
  int rc = sqlite3_open_v2(FileUri(path, logged ? "mode=ro" : "immutable=1").c_str(), &f->db_,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    *error = f->Failure("cannot open");
    return nullptr;
  }
  sqlite3_extended_result_codes(f->db_, 1);
  sqlite3_stmt* table = nullptr;
  bool read = f->Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'keyvalue'",
                         &table, error);
  if (read) {
    rc = sqlite3_step(table);
    sqlite3_finalize(table);
    read = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (!read) *error = f->Failure("cannot read");
  }
  if (!read) {
    // A log left by a run that stopped before merging it, beside a file in a read-only folder:
    // SQLite reads a log only with a shared-memory file next to it, which it cannot make here.
    if (logged)
      *error = Describe(path) + ": cannot be read here: its latest saves are still in " + path +
               "-wal, and reading them needs a folder the game can write to (" +
               sqlite3_errmsg(f->db_) + ")";
    return nullptr;
  }
  f->hasTable_ = rc == SQLITE_ROW;
  if (!f->CheckIntact(error)) return nullptr;
  if (f->hasTable_ && !f->Prepare("SELECT key, value FROM keyvalue", &f->selectAll_, error))
    return nullptr;
  return f;
}

bool StoreFile::CheckIntact(std::string* error) {
  // A damaged file is reported and left as it is, never written over.
  sqlite3_stmt* check = nullptr;
  if (!Prepare("PRAGMA quick_check", &check, error)) return false;
  int rc = sqlite3_step(check);
  std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                            ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                            : std::string(sqlite3_errmsg(db_));
  sqlite3_finalize(check);
  if (verdict == "ok") return true;
  // The check lists every fault it finds, one a line; the first tells enough.
  std::string first = verdict.substr(0, verdict.find('\n'));
  if (first.size() > 100) first = first.substr(0, 100) + "...";
  *error = Describe(path_) + ": the file is damaged (" + first + "); it was left untouched";
  return false;
}

StoreFile::~StoreFile() {
  for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, remove_, selectAll_})
    sqlite3_finalize(s);
  // Closing the last connection checkpoints the log into the database file.
  if (db_) sqlite3_close(db_);
  // lock_ is released after the database is closed (members die in reverse order).
}

std::string StoreFile::Failure(const std::string& doing) const {
  return Describe(path_) + ": " + doing + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
}

bool StoreFile::Exec(const char* sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  *error = Describe(path_) + ": cannot open: " + (message ? message : sqlite3_errmsg(db_));
  sqlite3_free(message);
  return false;
}

bool StoreFile::Prepare(const char* sql, sqlite3_stmt** stmt, std::string* error) {
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK)
    return true;
  *error = Failure("cannot open");
  return false;
}

bool StoreFile::Step(sqlite3_stmt* stmt, std::string* error) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  *error = Failure("cannot save");
  return false;
}

namespace {

// The value goes back to the file as the kind it is: a value read from the file and written
// again (a copy under another key) comes out the same.
void Bind(sqlite3_stmt* s, const StoredValue& v) {
  switch (v.kind) {
    case StoredValue::Kind::kInt:
      sqlite3_bind_int(s, 2, v.number);
      break;
    case StoredValue::Kind::kText:
      sqlite3_bind_text64(s, 2, v.text.data(), v.text.size(), SQLITE_STATIC, SQLITE_UTF8);
      break;
    case StoredValue::Kind::kNull:
      sqlite3_bind_null(s, 2);
      break;
    case StoredValue::Kind::kWideInt:
      sqlite3_bind_int64(s, 2, v.wide);
      break;
    case StoredValue::Kind::kReal:
      sqlite3_bind_double(s, 2, v.real);
      break;
    case StoredValue::Kind::kBlob:
      sqlite3_bind_blob64(s, 2, v.text.data(), v.text.size(), SQLITE_STATIC);
      break;
  }
}

}  // namespace

bool StoreFile::ReadAll(const std::function<void(const std::string&, const StoredValue&)>& visit,
                        std::string* error) {
  if (!hasTable_) return true;
  int rc;
  while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(selectAll_, 0);
    std::string key(k ? reinterpret_cast<const char*>(k) : "",
                    static_cast<size_t>(sqlite3_column_bytes(selectAll_, 0)));
    StoredValue v;
    switch (sqlite3_column_type(selectAll_, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 n = sqlite3_column_int64(selectAll_, 1);
        if (n >= INT_MIN && n <= INT_MAX) {
          v.kind = StoredValue::Kind::kInt;
          v.number = static_cast<int>(n);
        } else {
          v.kind = StoredValue::Kind::kWideInt;
          v.wide = n;
        }
        break;
      }
      case SQLITE_TEXT: {
        const unsigned char* t = sqlite3_column_text(selectAll_, 1);
        v.kind = StoredValue::Kind::kText;
        v.text.assign(t ? reinterpret_cast<const char*>(t) : "",
                      static_cast<size_t>(sqlite3_column_bytes(selectAll_, 1)));
        break;
      }
      case SQLITE_FLOAT:
        v.kind = StoredValue::Kind::kReal;
        v.real = sqlite3_column_double(selectAll_, 1);
        break;
      case SQLITE_BLOB: {
        const void* b = sqlite3_column_blob(selectAll_, 1);
        v.kind = StoredValue::Kind::kBlob;
        if (b)
          v.text.assign(static_cast<const char*>(b),
                        static_cast<size_t>(sqlite3_column_bytes(selectAll_, 1)));
        break;
      }
      default:
        v.kind = StoredValue::Kind::kNull;
    }
    visit(key, v);
  }
  sqlite3_reset(selectAll_);
  if (rc == SQLITE_DONE) return true;
  *error = Failure("cannot read");
  return false;
}

bool StoreFile::Write(const std::vector<StoreChange>& changes, std::string* error) {
  if (changes.empty()) return true;
  if (readOnly_) {
    *error = Describe(path_) + ": cannot save: it was opened only to be read";
    return false;
  }
  if (!Step(begin_, error)) return false;
  for (const StoreChange& c : changes) {
    sqlite3_stmt* s = c.value ? upsert_ : remove_;
    sqlite3_bind_text(s, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
    if (c.value) Bind(s, *c.value);
    bool ok = Step(s, error);
    sqlite3_clear_bindings(s);
    if (!ok) {
      std::string ignored;
      Step(rollback_, &ignored);
      return false;
    }
  }
  if (Step(commit_, error)) return true;
  std::string ignored;
  if (!sqlite3_get_autocommit(db_)) Step(rollback_, &ignored);
  return false;
}

}  // namespace kp
