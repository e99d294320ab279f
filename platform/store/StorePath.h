#pragma once
// Which paths may hold the store's file. Checked before anything is created beside the path
// (the lock file, the database's log), so that a wrong --profile (a folder, /dev/null, a text
// file, a read-only place) is refused and leaves no trace.

#include <string>
#include <vector>

namespace kp {

// True for an existing database file, or an empty file, in a folder the game can write to, or
// for a new file whose folder exists or can be made. False with a one-line `error` naming
// `what` (e.g. "profile /etc/passwd") otherwise.
bool CheckStorePath(const std::string& path, const std::string& what, std::string* error);

// The folders a new file at `path` needs made, the nearest first (none when its folder exists).
std::vector<std::string> MissingFolders(const std::string& path);

// Takes back a store file that was just made and never used (a start that failed): the file,
// what stands beside it (lock, log), and those of `madeFolders` that are then empty.
void RemoveNewStoreFile(const std::string& path, const std::vector<std::string>& madeFolders);

}  // namespace kp
