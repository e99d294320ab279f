#pragma once
// The desktop's web backend: pages open in the player's browser through SDL's URL call (no
// shell); reachability is a TCP connection to the address's host and port, tried on a worker
// thread with a short timeout; no phone app is ever installed.

#include <memory>

#include "platform/services/Web.h"

namespace kp::services {

std::unique_ptr<WebService> MakeDesktopWeb();

// The host and port of a web address ("https://a.example:8443/x" -> a.example, 8443); false
// when it has none.
bool HostAndPort(const std::string& url, std::string* host, std::string* port);

}  // namespace kp::services
