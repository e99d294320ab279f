// Reminders: the three the game schedules when it goes away (two once both pages were visited),
// all three cancelled when it comes back; the desktop keeps them in the profile store.
#include "platform/services/Reminders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/StoredReminders.h"
#include "shell/NotificationManager.h"
#include "tests/services/ServicesFixture.h"

namespace {

using kp::services::CountCalls;

// The manager sits on a plain object and is driven only by the engine's pause and quit messages.
// The engine lives for a whole test, so cases run in a loop share the same manager.
class Reminders : public kptest::ServicesTest {
 protected:
  Reminders() { engine.CreateObject("AdsManager")->Add<NotificationManager>(); }
  kp::Engine engine;
};

TEST_F(Reminders, GoingAwaySchedulesThreeOrTwoWhenBothPagesWereVisited) {
  // A recorded call reads as id, delay in seconds, then message. The delays are 1 day here, 5 days
  // for the commander and 3 days for the visit.
  const std::string daily =
      "schedule 11223312 86400 Collect your daily reward and upgrade your plane!";
  const std::string commander =
      "schedule 11223313 432000 Help commander Tolvaru defeat evil goblins!";
  const std::string visit = "schedule 11223311 259200 Visit our pages and earn extra stars";
  struct Case {
    bool kobbin, brenholt, quit;
    std::vector<std::string> calls;
  } cases[] = {
      {false, false, false, {daily, commander, visit}},
      {true, false, false, {daily, commander, visit}},
      {false, true, false, {daily, commander, visit}},
      {true, true, false, {daily, commander}},
      {false, false, true, {daily, commander, visit}},
      {true, true, true, {daily, commander}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kobbin << c.brenholt << (c.quit ? " quit" : " pause"));
    // The record and the store are emptied for each case, since the same engine goes on and the
    // earlier calls would otherwise be compared again.
    kp::services::UseRecordingServices();
    kp::Store::UseMemory();
    if (c.kobbin) kp::Store::SetInt("LikeKobbin", 1);
    if (c.brenholt) kp::Store::SetInt("LikeBrenholt", 1);
    if (c.quit)
      engine.SendApplicationQuit();
    else
      engine.SendApplicationPause(true);
    // The whole list is compared, so the order counts: the visit reminder comes last and is the
    // one left out when both pages were visited.
    EXPECT_EQ(kp::services::Recording().calls, c.calls);
    EXPECT_EQ(kp::services::Recording().reminders.size(), c.calls.size());
  }
}

TEST_F(Reminders, ComingBackCancelsAllThreeEvenWhenTwoWereScheduled) {
  kp::Store::SetInt("LikeKobbin", 1);
  kp::Store::SetInt("LikeBrenholt", 1);
  engine.SendApplicationPause(true);
  ASSERT_EQ(CountCalls("schedule"), 2);
  // The schedule calls are dropped so that the list below holds only what coming back does.
  recorded.calls.clear();
  engine.SendApplicationPause(false);
  // 11223311 was never scheduled here. It is cancelled all the same, because a visit reminder may
  // remain from before the second page was visited.
  EXPECT_EQ(recorded.calls,
            (std::vector<std::string>{"cancel 11223311", "cancel 11223312", "cancel 11223313"}));
  EXPECT_TRUE(recorded.reminders.empty());
}

TEST_F(Reminders, ADelayThatIsNotWholeSecondsSchedulesNothing) {
  // Only digits are accepted: no sign, fraction, exponent or trailing space. The last value is all
  // digits but too large for 64 bits.
  for (const char* delay : {"", "-5", "1.5", "86400 ", "1e3", "99999999999999999999"}) {
    SCOPED_TRACE(delay);
    EXPECT_FALSE(kp::services::SendNotification(delay, "m", 1));
  }
  EXPECT_EQ(CountCalls("schedule"), 0);
  // Zero is the lowest delay accepted.
  EXPECT_TRUE(kp::services::SendNotification("0", "m", 1));
}

// The desktop's backend, without a desktop session: the due ones are told in the log at the
// next look (the next launch), the others stay in the store.
class StoredReminders : public kptest::ServicesTest {
 protected:
  StoredReminders() {
    // Without these variables no desktop session can be reached, so due reminders go to the log,
    // where the tests can read them. The member reminders is built before this body, so they are
    // cleared after its creation but before its first use.
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"}) {
      // Name and value are copied before unsetenv, which may invalidate the pointer from getenv. A
      // variable that was not set is not saved, and so stays unset afterwards.
      if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
      unsetenv(name);
    }
    previous = kp::Log::SetSink([this](const std::string& level, const std::string& line) {
      lines.push_back(level + line);
    });
    // The fixed clock makes due times exact: a delay of 100 is stored as 1800000100.
    kp::services::SetNow(kStart);
  }
  // The sink and the variables belong to the whole process, so they are put back for the tests
  // that follow; the base class then gives back the clock.
  ~StoredReminders() override {
    kp::Log::SetSink(previous);
    for (auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
  }
  static constexpr std::time_t kStart = 1'800'000'000;
  std::unique_ptr<kp::services::ReminderService> reminders = kp::services::MakeStoredReminders();
  std::vector<std::pair<std::string, std::string>> saved;
  std::vector<std::string> lines;
  kp::Log::Sink previous;
};

TEST_F(StoredReminders, AreKeptInTheStoreUntilDueOrCancelled) {
  reminders->Schedule(11223312, 86400, "Collect your daily reward and upgrade your plane!");
  reminders->Schedule(11223313, 432000, "Help commander\tTolvaru");  // a tab is kept out
  reminders->Schedule(11223311, 259200, "Visit our pages and earn extra stars");
  reminders->Cancel(11223311);
  // The same id again replaces the earlier entry: the due time moves from 86400 to 100 seconds and
  // no second line appears.
  reminders->Schedule(11223312, 100, "Collect your daily reward and upgrade your plane!");
  // Each line holds id, due time and text, separated by tabs. This is why the tab in the
  // commander's text became a space: it would have read as another field.
  EXPECT_EQ(kp::Store::GetString(kp::services::kRemindersKey),
            "11223312\t1800000100\tCollect your daily reward and upgrade your plane!\n"
            "11223313\t1800432000\tHelp commander Tolvaru\n");

  reminders->ShowDue(kStart + 99);
  EXPECT_TRUE(lines.empty());
  // A reminder is due from its exact second on: nothing at 99, told at 100. Once told, it leaves
  // the store and is not told again.
  reminders->ShowDue(kStart + 100);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "info: reminder: Collect your daily reward and upgrade your plane!"}));
  EXPECT_EQ(kp::Store::GetString(kp::services::kRemindersKey),
            "11223313\t1800432000\tHelp commander Tolvaru\n");
  // Cancelling the last reminder removes the key itself and does not leave an empty list behind.
  reminders->Cancel(11223313);
  EXPECT_FALSE(kp::Store::HasKey(kp::services::kRemindersKey));
}

TEST_F(StoredReminders, ADamagedLineIsDroppedAndTheOthersKept) {
  // The first line has no numbers where id and time belong, the second was due long before kStart,
  // and the third is due after it.
  kp::Store::SetString(kp::services::kRemindersKey, "x\ty\tz\n7\t5\tdue\n9\t1900000000\tlater\n");
  reminders->ShowDue(kStart);
  // One line tells of the damaged entry and one of the due reminder, in stored order; the later
  // one stays silent and is all that is written back.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"x\ty\tz\", is dropped"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1], "info: reminder: due");
  EXPECT_EQ(kp::Store::GetString(kp::services::kRemindersKey), "9\t1900000000\tlater\n");
}

}  // namespace
