#pragma once
// An exclusive advisory lock on a companion file, held for as long as the object lives. The
// kernel drops it by itself when the process dies, so a crash never leaves the profile locked.
// The companion file is removed when the lock is given back.

#include <memory>
#include <string>
#include <utility>

namespace kp {

class FileLock {
 public:
  // Locks `lockPath` (created when missing); null with `error` when another process holds it.
  // `what` names the thing being protected in the message.
  static std::unique_ptr<FileLock> Acquire(const std::string& lockPath, const std::string& what,
                                           std::string* error);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  FileLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
};

}  // namespace kp
