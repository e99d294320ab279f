/*
 * Turns a time into local date and time text and stores the current one under the quit-time key.
 */
#include "profile/QuitTime.h"

#include "platform/services/Clock.h"
#include "platform/store/Store.h"
#include "profile/StoreKeys.h"

namespace profile {

std::string LocalDateTimeText(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  // A four-digit year gives 19 characters plus the terminator, so 32 is enough.
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}

void StampQuitTime() { kp::Store::SetString(kQuitTimeKey, LocalDateTimeText(kp::services::Now())); }

}  // namespace profile
