/*
 * Checks a profile path before the store is opened for writing, and can clear away a newly made
 * one. CheckStorePath changes nothing on disk: an existing file must be usable and sit in a
 * writable folder, while for a missing one the nearest existing folder is tested instead.
 * MissingFolders has to be called before the folders are created, since afterwards it finds none
 * missing; its list is in the order RemoveNewStoreFile needs.
 */
#include "platform/store/StorePath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kp {

namespace {

const char* KindOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
  if (S_ISFIFO(st.st_mode)) return "a pipe";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "not a regular file";
}

// Empty, or starting with the header every SQLite database file has.
bool LooksLikeDatabase(const std::string& path, off_t size) {
  // SQLite takes an empty file as a new database.
  if (size == 0) return true;
  static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                   'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  char head[16] = {};
  std::ifstream in(path, std::ios::binary);
  // A file shorter than 16 bytes fails the read and so does not pass.
  return in.read(head, sizeof head) && std::memcmp(head, kHeader, sizeof head) == 0;
}

// The folder must take the lock file and the database's log beside the file.
bool FolderWritable(const std::filesystem::path& folder, const std::string& what,
                    std::string* error) {
  // Creating a file in a folder needs both write and search permission.
  if (access(folder.c_str(), W_OK | X_OK) == 0) return true;
  *error =
      what + ": the folder " + folder.string() + " is not writable (" + std::strerror(errno) + ")";
  return false;
}

}  // namespace

bool CheckStorePath(const std::string& path, const std::string& what, std::string* error) {
  namespace fs = std::filesystem;
  fs::path file(path);
  // A bare "profile.db" has no parent path, so the current folder is tested.
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  struct stat st = {};
  // stat follows links, so a link to a good profile is judged by its target.
  if (stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      *error = what + ": is " + KindOf(st) + ", not a profile file";
      return false;
    }
    if (access(path.c_str(), R_OK | W_OK) != 0) {
      *error = what + ": cannot be written (" + std::strerror(errno) + ")";
      return false;
    }
    if (!LooksLikeDatabase(path, st.st_size)) {
      *error = what + ": is not a profile (not an SQLite database); it was left untouched";
      return false;
    }
    return FolderWritable(folder, what, error);
  }
  // errno still holds the reason stat failed; no other call may come in between.
  if (errno == ENOTDIR) {
    *error = what + ": a part of the path is not a folder";
    return false;
  }
  if (errno != ENOENT) {
    *error = what + ": " + std::strerror(errno);
    return false;
  }
  struct stat link = {};
  // stat found nothing but lstat finds an entry, so the path is a link whose target is missing.
  if (lstat(path.c_str(), &link) == 0) {
    *error = what + ": is a link to nothing";
    return false;
  }
  // A new file: the nearest folder that exists must let us make the rest.
  fs::path existing = folder;
  std::error_code ec;
  // With only /home/u present, /home/u/a/b climbs to /home/u. The root is its own parent, which
  // ends the climb there.
  while (!fs::exists(existing, ec) && existing.has_parent_path() &&
         existing.parent_path() != existing)
    existing = existing.parent_path();
  if (!fs::is_directory(existing, ec)) {
    *error = what + ": " + existing.string() + " is not a folder";
    return false;
  }
  return FolderWritable(existing, what, error);
}

std::vector<std::string> MissingFolders(const std::string& path) {
  namespace fs = std::filesystem;
  std::vector<std::string> missing;
  std::error_code ec;
  // Innermost first: with only /a present, /a/b/c/p.db gives /a/b/c, then /a/b.
  for (fs::path folder = fs::path(path).parent_path();
       !folder.empty() && folder != folder.parent_path() && !fs::exists(folder, ec);
       folder = folder.parent_path())
    missing.push_back(folder.string());
  return missing;
}

void RemoveNewStoreFile(const std::string& path, const std::vector<std::string>& madeFolders) {
  std::error_code ec;
  // The empty suffix is the database itself. Files go before folders, because a folder is removed
  // only when empty; names that do not exist are passed over.
  for (const char* beside : {"", ".lock", "-wal", "-shm", "-journal"})
    std::filesystem::remove(path + beside, ec);
  for (const std::string& folder : madeFolders)
    if (!std::filesystem::remove(folder, ec)) break;  // not empty (or not ours): kept
}

}  // namespace kp
