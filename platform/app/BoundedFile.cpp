#include "platform/app/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kp {

bool ReadBoundedFile(const std::string& path, long long maxBytes, const std::string& what,
                     std::string* text, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  // Opened without waiting, so that a pipe with no writer is refused rather than waited on.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
  if (S_ISDIR(st.st_mode)) return fail("is a folder, not " + what);
  if (!S_ISREG(st.st_mode)) return fail("is not a regular file (a device or a pipe), not " + what);
  const std::string tooLarge =
      "is larger than " + what + " may be (" + std::to_string(maxBytes >> 20) + " MiB)";
  if (st.st_size > maxBytes) return fail(tooLarge);
  // The size is read again as the file is: it may grow between the look and the read.
  text->clear();
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (n == 0) break;
    if (static_cast<long long>(text->size()) + n > maxBytes) return fail(tooLarge);
    text->append(buffer, static_cast<size_t>(n));
  }
  return true;
}

}  // namespace kp
