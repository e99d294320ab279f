#pragma once
// Web pages and what the device can tell about them: open a page (in the browser; never through
// a shell), whether the network answers, whether an app is installed.

#include <string>

namespace kp::services {

// Opens `url` (http or https only) in the player's browser; false when it could not.
bool OpenUrl(const std::string& url);
// Whether `url` can be reached now.
bool IsReachable(const std::string& url);
// Whether the app `name` is installed on the device.
bool IsAppInstalled(const std::string& name);

}  // namespace kp::services
