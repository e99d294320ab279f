// The daily calendar through the game binary, with the start time set (`--now`): a launch
// leaves on one day, the next launch comes back on another, taps "COLLECT", and the profile
// shows what was paid.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/e2e/BinaryRun.h"

namespace {

using kptest::BinaryRun;

// The collect button, in window pixels.
constexpr kptest::Point kCollect{270, 828};
constexpr const char* kHolder = "Canvas/DailyRewardHolder";

class DailyCalendarRun : public BinaryRun {
 protected:
  void SetUp() override {
    BinaryRun::SetUp();
    if (Game("--help").find("--now") == std::string::npos)
      GTEST_SKIP() << "this runner cannot set the start time (--now)";
  }
  // A main-scene launch at `now` ("YYYY-MM-DDTHH:MM:SS") that taps "COLLECT" when `collect`:
  // the day the calendar showed (0: none), read from the tree before the tap.
  int Launch(const std::string& now, bool collect = true) {
    const std::string script = collect ? kptest::Tap(40, kCollect) : "";
    auto dumps = RunHeadless("--scene MainScene --frames 150 --now " + now, script, {35, 150});
    const nlohmann::json& rewards = kptest::Object(dumps[35], kHolder);
    if (rewards.is_null()) return -1;
    const nlohmann::json& after = kptest::Object(dumps[150], kHolder);
    if (!after.is_null()) {
      EXPECT_EQ(after["fields"]["DailyRewards"]["shownDay"], 0) << now << ": the pop-up left";
    }
    return rewards["fields"]["DailyRewards"]["shownDay"].get<int>();
  }
  int Stars() {
    std::smatch m;
    const std::string shown = ShowProfile();
    static const std::regex stars(R"(stars:\s+(-?\d+))");
    return std::regex_search(shown, m, stars) ? std::stoi(m[1]) : -1;
  }
};

TEST_F(DailyCalendarRun, TheNextDayAdvancesTheCalendarAndAMissedDayStartsItAgain) {
  EXPECT_EQ(Launch("2025-03-30T20:00:00"), 0) << "a first launch shows nothing";
  EXPECT_EQ(Stars(), 0);
  EXPECT_EQ(Launch("2025-03-31T08:00:00"), 1);
  EXPECT_EQ(Stars(), 100);
  EXPECT_EQ(Launch("2025-03-31T22:00:00"), 0) << "the same day";
  EXPECT_EQ(Stars(), 100);
  EXPECT_EQ(Launch("2025-04-01T07:30:00"), 2) << "31 March, then 1 April";
  EXPECT_EQ(Stars(), 300);
  EXPECT_EQ(Launch("2025-04-03T07:30:00"), 1) << "2 April missed";
  EXPECT_EQ(Stars(), 400);
}

TEST_F(DailyCalendarRun, ThirtyFirstOfJanuaryThenFirstOfMarchIsDayOne) {
  EXPECT_EQ(Launch("2025-01-30T20:00:00", false), 0);
  EXPECT_EQ(Launch("2025-01-31T20:00:00"), 1);
  EXPECT_EQ(Launch("2025-03-01T09:00:00"), 1);
  EXPECT_EQ(Stars(), 200);
}

}  // namespace
