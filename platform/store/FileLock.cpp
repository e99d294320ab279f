#include "platform/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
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

}  // namespace

std::unique_ptr<FileLock> FileLock::Acquire(const std::string& lockPath, const std::string& what,
                                            std::string* error) {
  int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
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
  std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<FileLock>(new FileLock(fd));
}

FileLock::~FileLock() {
  // Closing the descriptor releases the lock; the file stays, a stale one does no harm.
  close(fd_);
}

}  // namespace kp
