/*
 * Declares the set of four recording backends, built together by one call and handed to the
 * caller, who then owns them.
 */
#pragma once
// Makes the recording backends (Backends.h describes them).

#include <memory>

#include "platform/services/Adverts.h"
#include "platform/services/Backends.h"
#include "platform/services/Push.h"
#include "platform/services/Reminders.h"
#include "platform/services/Web.h"

namespace kp::services {

// What the backends record is not kept in them.
struct RecordingBackends {
  std::unique_ptr<AdvertService> adverts;
  std::unique_ptr<ReminderService> reminders;
  std::unique_ptr<WebService> web;
  std::unique_ptr<PushService> push;
};
RecordingBackends MakeRecordingBackends();

}  // namespace kp::services
