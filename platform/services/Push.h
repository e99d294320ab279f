#pragma once
// The push-notification client. The desktop has no push service: its start is recorded with one
// log line and nothing else happens.

#include <string>

namespace kp::services {

class PushService {
 public:
  virtual ~PushService() = default;
  // Begins the client with the application id, with a handler for opened notifications, and
  // whether notifications that arrive while the game runs are still shown by the system.
  // Starting again in the same process does nothing.
  virtual void Start(const std::string& appId, bool showInForeground) = 0;
};

PushService& Push();

}  // namespace kp::services
