#pragma once
// The desktop's reminders: kept in the profile store under "PendingReminders" (one line each:
// id, due time in seconds since the epoch, message, separated by tabs) and saved at once, so
// that they outlive the process; the due ones are shown as desktop notifications, or told in
// the log when there is no desktop session.

#include <memory>

#include "platform/services/Reminders.h"

namespace kp::services {

inline constexpr const char* kRemindersKey = "PendingReminders";

std::unique_ptr<ReminderService> MakeStoredReminders();

}  // namespace kp::services
