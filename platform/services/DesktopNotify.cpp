/*
 * Shows messages through libnotify, which is started at the first notification. The first failure
 * is remembered for the life of the process, and later calls return its text without another
 * attempt. HasDesktopSession only looks at environment variables, so a true answer does not
 * promise that a notification will appear.
 */
#include "platform/services/DesktopNotify.h"

#include <libnotify/notify.h>

#include <cstdlib>

namespace kp::services {

bool HasDesktopSession() {
  for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

bool ShowDesktopNotification(const std::string& title, const std::string& body,
                             std::string* error) {
  // One failure tells enough: the session has no notification service for this process.
  static std::string failed;
  if (!failed.empty()) {
    *error = failed;
    return false;
  }
  if (!notify_is_initted() && !notify_init("Kobbin Plane")) {
    *error = failed = "the notification service cannot be started";
    return false;
  }
  NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), nullptr);
  GError* e = nullptr;
  bool shown = notify_notification_show(n, &e);
  // The message is copied into both strings here, before the error that owns it is freed.
  if (!shown) *error = failed = e ? e->message : "the notification was not shown";
  if (e) g_error_free(e);
  g_object_unref(G_OBJECT(n));
  return shown;
}

}  // namespace kp::services
