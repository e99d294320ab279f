#pragma once
// Which paths may hold the store's file. Checked before anything is created beside the path
// (the lock file, the database's log), so that a wrong --profile (a folder, /dev/null, a text
// file, a read-only place) is refused and leaves no trace.

#include <string>

namespace kp {

// True for an existing database file, or an empty file, in a folder the game can write to, or
// for a new file whose folder exists or can be made. False with a one-line `error` naming
// `what` (e.g. "profile /etc/passwd") otherwise.
bool CheckStorePath(const std::string& path, const std::string& what, std::string* error);

}  // namespace kp
