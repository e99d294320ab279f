/*
 * Puts one address check in front of the platform's web service: opening a page and both
 * reachability questions pass IsWebAddress first, and an address it refuses is answered here
 * without calling the service.
 */
#include "platform/services/Web.h"

#include <cctype>

#include "platform/engine/Log.h"
#include "platform/engine/Value.h"

namespace kp::services {

bool IsWebAddress(const std::string& url) {
  auto startsWith = [&](const char* scheme) {
    std::string s(scheme);
    if (url.size() <= s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
    return true;
  };
  size_t hostAt = startsWith("https://") ? 8 : startsWith("http://") ? 7 : 0;
  if (hostAt == 0 || url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  char first = url[hostAt];
  return first != '/' && first != '?' && first != '#';
}

bool OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warn("web: \"" + OneLine(Shortened(url, 80)) +
              "\" is not an http or https address; not opened");
    return false;
  }
  return Web().Open(url);
}

bool IsReachable(const std::string& url, std::string* reason) {
  std::string why;
  bool reachable = IsWebAddress(url) ? Web().Reachable(url, &why) : false;
  if (!IsWebAddress(url)) why = "not an http or https address";
  if (reason) *reason = reachable ? "" : why;
  return reachable;
}

bool ReachabilityKnown(const std::string& url) {
  // A refused address has its final answer already, so a routine waiting for this does not wait
  // forever.
  return !IsWebAddress(url) || Web().ReachabilityKnown(url);
}

bool IsAppInstalled(const std::string& name) { return Web().AppInstalled(name); }

}  // namespace kp::services
