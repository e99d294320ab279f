#pragma once
// Local reminders while the game is away: the three reminders are scheduled when the game goes
// to the background or quits, and all three cancelled when it comes back.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

class NotificationManager : public kp::Component {
  KP_COMPONENT(NotificationManager)
 public:
  static constexpr int kVisitPagesId = 11223311;
  static constexpr int kDailyRewardId = 11223312;
  static constexpr int kCommanderId = 11223313;

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  static void ScheduleReminders();
  static void CancelReminders();
};
