/*
 * Schedules reminders when the game pauses or quits and cancels them when it resumes. Scheduling
 * and cancelling share fixed ids, so a new reminder needs its id in both places.
 */
#include "shell/NotificationManager.h"

#include "platform/services/Reminders.h"
#include "platform/store/Store.h"

KP_REGISTER(NotificationManager) {}

void NotificationManager::OnApplicationPause(bool paused) {
  if (paused)
    ScheduleReminders();
  else
    CancelReminders();
}

void NotificationManager::OnApplicationQuit() { ScheduleReminders(); }

void NotificationManager::ScheduleReminders() {
  using kp::services::SendNotification;
  SendNotification("86400", "Collect your daily reward and upgrade your plane!", kDailyRewardId);
  SendNotification("432000", "Help commander Tolvaru defeat evil goblins!", kCommanderId);
  // Both social pages visited: the visit reminder has nothing left to offer.
  if (!(kp::Store::HasKey("LikeKobbin") && kp::Store::HasKey("LikeBrenholt")))
    SendNotification("259200", "Visit our pages and earn extra stars", kVisitPagesId);
}

void NotificationManager::CancelReminders() {
  // Covers the visit reminder even if it was not scheduled, since the pages may have been visited
  // since an earlier pause.
  for (int id : {kVisitPagesId, kDailyRewardId, kCommanderId}) kp::services::CancelNotification(id);
}
