#pragma once
// Desktop notifications through libnotify, when a desktop session exists.

#include <string>

namespace kp::services {

// Whether a desktop session is there to show notifications: a D-Bus session bus or a display.
bool HasDesktopSession();
// Shows one notification; false (with `error`) when it could not be shown.
bool ShowDesktopNotification(const std::string& title, const std::string& body, std::string* error);

}  // namespace kp::services
