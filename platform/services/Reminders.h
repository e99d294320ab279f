#pragma once
// Local reminders: scheduled by id to show a message after a delay, cancelled by id. On the
// desktop they are kept in the profile store ("PendingReminders"); a due one is shown as a
// desktop notification when a desktop session exists (a D-Bus session or a display), else it
// is told in the log at the next launch.

#include <ctime>
#include <string>

namespace kp::services {

class ReminderService {
 public:
  virtual ~ReminderService() = default;
  // Scheduling an id again replaces its reminder.
  virtual void Schedule(int id, long delaySeconds, const std::string& message) = 0;
  virtual void Cancel(int id) = 0;
  // Shows the reminders due at `now` and forgets them.
  virtual void ShowDue(std::time_t now) = 0;
};

ReminderService& Reminders();

// The calls the game makes: the delay as decimal text of whole seconds ("86400"). A delay that
// is not such a number schedules nothing and says so in the log; false then.
bool SendNotification(const std::string& delaySeconds, const std::string& message, int id);
void CancelNotification(int id);

}  // namespace kp::services
