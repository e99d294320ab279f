// Groundwork: the desktop answers are being written; the declarations are what the menus call.
#include "platform/services/Web.h"

namespace kp::services {

bool OpenUrl(const std::string&) { return false; }
bool IsReachable(const std::string&) { return false; }
bool IsAppInstalled(const std::string&) { return false; }

}  // namespace kp::services
