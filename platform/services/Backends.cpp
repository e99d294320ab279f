/*
 * Holds the one set of backends behind the service accessors and lets a run replace it whole. The
 * accessors look the set up at each call, so callers reach the new backends after a switch.
 */
#include "platform/services/Backends.h"

#include "platform/services/DesktopWeb.h"
#include "platform/services/HouseAdverts.h"
#include "platform/services/Recording.h"
#include "platform/services/StoredReminders.h"

namespace kp::services {

namespace {
RecordingBackends& InUse() {
  static RecordingBackends set = MakeRecordingBackends();
  return set;
}
}  // namespace

void UseDesktopServices() {
  InUse() = {MakeHouseAdverts(), MakeStoredReminders(), MakeDesktopWeb(), MakeDesktopPush()};
}

void UseRecordingServices(bool drawVideos) {
  Recording() = Recorded{};
  // Set after the reset above, which would put it back to false.
  Recording().drawVideos = drawVideos;
  InUse() = MakeRecordingBackends();
}

AdvertService& Adverts() { return *InUse().adverts; }
ReminderService& Reminders() { return *InUse().reminders; }
WebService& Web() { return *InUse().web; }
PushService& Push() { return *InUse().push; }

}  // namespace kp::services
