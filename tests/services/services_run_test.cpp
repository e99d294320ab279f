// The services in a headless run of the game binary: the reminders of a scripted pause and
// resume with the clock fixed by --now, the push client's start, and --now's refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "tests/e2e/BinaryRun.h"

namespace {

class ServicesRun : public kptest::BinaryRun {
 protected:
  // Local times in the messages are read in UTC, away from any change of summer time.
  void SetUp() override {
    BinaryRun::SetUp();
    if (const char* tz = std::getenv("TZ")) savedTz = tz;
    setenv("TZ", "UTC", 1);
  }
  void TearDown() override {
    if (savedTz)
      setenv("TZ", savedTz->c_str(), 1);
    else
      unsetenv("TZ");
    BinaryRun::TearDown();
  }
  std::optional<std::string> savedTz;
  // The lines of stderr that start with `prefix` (after "kobbin-plane: info: ").
  static std::vector<std::string> Lines(const std::string& err, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(err);
    const std::string head = "kobbin-plane: info: ";
    for (std::string line; std::getline(in, line);)
      if (line.compare(0, head.size() + prefix.size(), head + prefix) == 0)
        found.push_back(line.substr(head.size()));
    return found;
  }
};

TEST_F(ServicesRun, AScriptedPauseSchedulesTheRemindersFromTheFixedClockAndResumeCancelsThem) {
  std::string err;
  RunHeadless("--scene MainScene --frames 120 --verbose --now 2026-03-31T23:59:00",
              "30 pause\n90 resume\n", {}, &err);
  const std::vector<std::string> schedules = {
      "recorded: schedule 11223312 86400 Collect your daily reward and upgrade your plane!",
      "recorded: schedule 11223313 432000 Help commander Tolvaru defeat evil goblins!",
      "recorded: schedule 11223311 259200 Visit our pages and earn extra stars"};
  const std::vector<std::string> cancels = {
      "recorded: cancel 11223311", "recorded: cancel 11223312", "recorded: cancel 11223313"};
  // The pause, the resume, then the quit when the frames run out, which schedules them again.
  std::vector<std::string> calls = schedules;
  calls.insert(calls.end(), cancels.begin(), cancels.end());
  calls.insert(calls.end(), schedules.begin(), schedules.end());
  std::vector<std::string> seen;
  for (auto& line : Lines(err, "recorded: "))
    if (line.find(" schedule ") != std::string::npos || line.find(" cancel ") != std::string::npos)
      seen.push_back(line);
  EXPECT_EQ(seen, calls);
  // Frame 30 starts 29 frames of 1/60 s after the fixed start; the quit comes after the 120th
  // frame, two seconds on.
  EXPECT_EQ(
      Lines(err, "reminder "),
      (std::vector<std::string>{
          "reminder 11223312 due 2026-04-01T23:59:00", "reminder 11223313 due 2026-04-05T23:59:00",
          "reminder 11223311 due 2026-04-03T23:59:00", "reminder 11223312 due 2026-04-01T23:59:02",
          "reminder 11223313 due 2026-04-05T23:59:02",
          "reminder 11223311 due 2026-04-03T23:59:02"}));
  EXPECT_EQ(
      Lines(err, "recorded: push start"),
      (std::vector<std::string>{"recorded: push start 5f8d2c4e-7a1b-4c3d-9e6f-0a2b4c6d8e1f"}));
}

TEST_F(ServicesRun, NowRefusesATextThatIsNoLocalDateAndTime) {
  for (const char* now : {"2026-02-30T10:00:00", "2026-03-31", "tomorrow", "2026-03-31T10:00"}) {
    SCOPED_TRACE(now);
    kptest::GameRun r =
        kptest::RunGameApart(std::string("--headless --frames 1 --now '") + now + "'");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--now: \"" + std::string(now) + "\" is not a local date and time"),
              std::string::npos)
        << r.err;
  }
}

}  // namespace
