// The wall clock a run can fix: --now's text, and a headless run's time going on in game time.
#include "platform/services/Clock.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/services/ServicesFixture.h"

namespace {

using kp::services::ParseLocalDateTime;

class WallClock : public kptest::ServicesTest {};

TEST_F(WallClock, NowTakesALocalDateAndTimeThatExists) {
  for (const char* text : {"2026-03-31T23:59:00", "2024-02-29T00:00:00", "2026-12-31T23:59:59"}) {
    SCOPED_TRACE(text);
    auto when = ParseLocalDateTime(text);
    ASSERT_TRUE(when);
    // The parsed time is written back as local time and must give the same text. Both directions
    // use the machine's zone, so no zone is fixed here.
    std::tm local{};
    localtime_r(&*when, &local);
    char back[32];
    std::strftime(back, sizeof back, "%Y-%m-%dT%H:%M:%S", &local);
    EXPECT_STREQ(back, text);
  }
  // Dates that do not exist must be refused, not carried over as mktime would do, turning February
  // 30 into March 2. The form is strict as well: two-digit months, a T between the parts and no
  // zone.
  for (const char* text :
       {"2026-02-30T10:00:00", "2025-02-29T10:00:00", "2026-13-01T10:00:00", "2026-00-10T10:00:00",
        "2026-04-31T10:00:00", "2026-01-01T24:00:00", "2026-01-01T10:60:00", "2026-1-01T10:00:00",
        "2026-01-01 10:00:00", "2026-01-01T10:00:00Z", "1969-12-31T23:59:59", "+026-01-01T10:00:00",
        ""}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseLocalDateTime(text));
  }
}

TEST_F(WallClock, AFixedStartGoesOnInGameTimeHeadless) {
  kp::Engine engine;
  kptest::RunFrames(engine, 30);  // the start is taken from when it is fixed
  const std::time_t start = *ParseLocalDateTime("2026-01-31T23:59:58");
  kp::services::SetNowFollowingGameTime(start);
  EXPECT_EQ(kp::services::Now(), start);
  // 119 frames are about 1.98 s, and parts of a second are cut off. Had the 30 earlier frames
  // counted, 149 frames would already give 2.
  kptest::RunFrames(engine, 119);
  EXPECT_EQ(kp::services::Now(), start + 1);
  kptest::RunFrames(engine, 1);
  EXPECT_EQ(kp::services::Now(), start + 2) << "120 frames of 1/60 s";
}

}  // namespace
