/*
 * Opens pages through SDL and answers reachability questions from a cache kept by host and port.
 * Reachable() does not wait for the network: it starts a detached thread when the entry is missing
 * or too old, and answers from what is known so far. The thread connects without holding the lock
 * and then replaces the entry under it. A caller who needs a real answer asks Reachable() first,
 * polls ReachabilityKnown(), and then asks Reachable() again.
 */
#include "platform/services/DesktopWeb.h"

#include <SDL.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "platform/engine/Log.h"

namespace kp::services {

bool HostAndPort(const std::string& url, std::string* host, std::string* port) {
  size_t start = url.find("://");
  if (start == std::string::npos) return false;
  bool https = url.compare(0, 5, "https") == 0 || url.compare(0, 5, "HTTPS") == 0;
  start += 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
  if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  *port = https ? "443" : "80";
  size_t colon = authority.rfind(':');
  if (colon != std::string::npos && authority.find(']') == std::string::npos) {
    *port = authority.substr(colon + 1);
    authority.erase(colon);
  }
  // getaddrinfo takes a numeric IPv6 address without its brackets, so [::1] becomes ::1.
  if (authority.size() > 2 && authority.front() == '[' && authority.back() == ']')
    authority = authority.substr(1, authority.size() - 2);
  *host = authority;
  return !host->empty() && !port->empty();
}

namespace {

constexpr int kTimeoutMs = 2000;
constexpr auto kFresh = std::chrono::seconds(60);

// One TCP connection attempt to any address of the host, each with a short timeout.
bool Connect(const std::string& host, const std::string& port, std::string* reason) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int e = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); e != 0) {
    *reason = "cannot find " + host + ": " + gai_strerror(e);
    return false;
  }
  bool ok = false;
  *reason = "no answer from " + host + " within " + std::to_string(kTimeoutMs / 1000) + " s";
  for (addrinfo* a = found; a && !ok; a = a->ai_next) {
    // A non-blocking socket makes connect return at once, so that poll can set the time limit. The
    // limit holds for each address: three silent ones take about six seconds in all.
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int err = 0;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
      ok = true;
    } else if (errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      socklen_t len = sizeof err;
      // poll also wakes for a refused connection, so SO_ERROR decides whether it succeeded. After
      // a timeout `err` is still 0 and the "no answer" reason stays.
      if (poll(&p, 1, kTimeoutMs) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0)
        ok = err == 0;
    } else {
      err = errno;
    }
    if (!ok && err != 0) *reason = host + " did not answer: " + std::strerror(err);
    close(fd);
  }
  freeaddrinfo(found);
  return ok;
}

// The last answer for one host and port. `reachable`, `reason` and `at` mean something only once
// `known` is set, and `at` is the time the check ended, not when it began.
struct Check {
  bool running = false;
  bool known = false;
  bool reachable = false;
  std::string reason;
  std::chrono::steady_clock::time_point at;
};

class DesktopWeb : public WebService {
 public:
  bool Open(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) != 0) {
      Log::Warn("web: cannot open " + url + ": " + SDL_GetError());
      return false;
    }
    Log::Info("web: opened " + url);
    return true;
  }

  bool Reachable(const std::string& url, std::string* reason) override {
    std::string host, port;
    if (!HostAndPort(url, &host, &port)) {
      *reason = "no host in the address";
      return false;
    }
    std::lock_guard lock(state_->mutex);
    Check& c = state_->checks[host + ":" + port];
    bool stale = !c.known || std::chrono::steady_clock::now() - c.at > kFresh;
    // `running` keeps repeated questions from starting a second thread for the same key. During a
    // repeat check `known` stays true, so the old answer is still given.
    if (stale && !c.running) {
      c.running = true;
      // The worker holds the shared state, so a check may outlive this backend.
      std::thread([state = state_, host, port] {
        std::string why;
        bool ok = Connect(host, port, &why);
        std::lock_guard lock(state->mutex);
        Check& done = state->checks[host + ":" + port];
        // Replacing the whole entry also clears `running`, which lets a later check start.
        done = Check{false, true, ok, ok ? "" : why, std::chrono::steady_clock::now()};
      }).detach();
    }
    if (!c.known) {
      *reason = "the check of " + host + " has not answered yet";
      return false;
    }
    *reason = c.reason;
    return c.reachable;
  }

  bool ReachabilityKnown(const std::string& url) override {
    std::string host, port;
    // Reachable() refuses such an address at once, so there is nothing to wait for; false here
    // would keep a polling caller waiting forever.
    if (!HostAndPort(url, &host, &port)) return true;
    std::lock_guard lock(state_->mutex);
    auto it = state_->checks.find(host + ":" + port);
    // An answer older than kFresh counts as unknown again. This method starts no check itself, so
    // only a call of Reachable() can renew it.
    return it != state_->checks.end() && it->second.known &&
           std::chrono::steady_clock::now() - it->second.at <= kFresh;
  }

  bool AppInstalled(const std::string&) override { return false; }

 private:
  struct State {
    std::mutex mutex;
    std::map<std::string, Check> checks;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace

std::unique_ptr<WebService> MakeDesktopWeb() { return std::make_unique<DesktopWeb>(); }

}  // namespace kp::services
