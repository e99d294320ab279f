/*
 * Checks the delay text before a reminder is passed to the service that Reminders() returns.
 */
#include "platform/services/Reminders.h"

#include <charconv>

#include "platform/engine/Log.h"

namespace kp::services {

bool SendNotification(const std::string& delaySeconds, const std::string& message, int id) {
  long delay = -1;
  const char* end = delaySeconds.data() + delaySeconds.size();
  auto [at, e] = std::from_chars(delaySeconds.data(), end, delay);
  // from_chars stops at the first character it cannot use, so "12h" is caught by `at != end`; "-5"
  // parses fully and is caught by its sign.
  if (delaySeconds.empty() || e != std::errc{} || at != end || delay < 0) {
    Log::Warn("reminder " + std::to_string(id) + ": the delay \"" + delaySeconds +
              "\" is not a whole number of seconds; not scheduled");
    return false;
  }
  Reminders().Schedule(id, delay, message);
  return true;
}

void CancelNotification(int id) { Reminders().Cancel(id); }

}  // namespace kp::services
