#pragma once
// Web pages and what the device can tell about them: open a page (in the browser; never through
// a shell), whether the network answers, whether an app is installed.

#include <string>

namespace kp::services {

// Opens `url` (http or https only) in the player's browser; false when it could not.
bool OpenUrl(const std::string& url);
// Whether `url` can be reached now. On the desktop the answer comes from a short check on a
// worker thread: the first call starts it and answers false ("not known yet"); a check more
// than a minute old is made again. `reason`, when given, says why the answer is false.
bool IsReachable(const std::string& url, std::string* reason = nullptr);
// Whether the answer IsReachable gives for `url` is a known one (its check has answered and is
// fresh); a routine that must wait for the real answer asks IsReachable once, waits until this
// is true, then asks again. Always true where nothing is checked (a recorded run).
bool ReachabilityKnown(const std::string& url);
// Whether the app `name` (a phone package name) is installed on the device: never on the desktop.
bool IsAppInstalled(const std::string& name);
// Whether `url` is a web address this game opens: http:// or https://, a host, no spaces or
// control characters.
bool IsWebAddress(const std::string& url);

class WebService {
 public:
  virtual ~WebService() = default;
  virtual bool Open(const std::string& url) = 0;  // only called with a checked web address
  virtual bool Reachable(const std::string& url, std::string* reason) = 0;
  virtual bool ReachabilityKnown(const std::string& url) = 0;
  virtual bool AppInstalled(const std::string& name) = 0;
};

WebService& Web();

}  // namespace kp::services
