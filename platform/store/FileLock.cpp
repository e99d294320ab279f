#include "platform/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kp {

namespace {

// The holder writes its process id into the lock file, so that the refusal can name it.
std::string HolderOf(int fd) {
  char buf[32] = {};
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return "";
  std::string pid(buf, static_cast<size_t>(n));
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid;
}

// Whether `fd` is still the file at `path`: the holder before us may have removed it between
// our open and our lock, and a lock on a removed file protects nothing.
bool StillAt(int fd, const std::string& path) {
  struct stat held = {}, named = {};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

std::unique_ptr<FileLock> FileLock::Acquire(const std::string& lockPath, const std::string& what,
                                            std::string* error) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      *error = what + ": cannot create the lock file " + lockPath + ": " + std::strerror(errno);
      return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int err = errno;
      if (err == EWOULDBLOCK) {
        std::string holder = HolderOf(fd);
        *error = what + " is in use by another running copy of the game" +
                 (holder.empty() ? std::string() : " (process " + holder + ")") +
                 "; close it first, or pass --profile with another file";
      } else {
        *error = what + ": cannot lock " + lockPath + ": " + std::strerror(err);
      }
      close(fd);
      return nullptr;
    }
    if (!StillAt(fd, lockPath)) {
      close(fd);
      continue;
    }
    std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
      [[maybe_unused]] ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<FileLock>(new FileLock(fd, lockPath));
  }
  *error = what + ": cannot lock " + lockPath + ": it keeps being replaced";
  return nullptr;
}

FileLock::~FileLock() {
  // Removed while still held, so that no other copy can lock the old file in between; one that
  // opened it just before sees (StillAt) that it is gone and tries again. A crash leaves the
  // file behind, unlocked, and the next start simply takes it.
  unlink(path_.c_str());
  close(fd_);
}

}  // namespace kp
