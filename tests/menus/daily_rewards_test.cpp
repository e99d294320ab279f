// The daily calendar: what a return on a given date means (calendar days, not month ends), and
// the pop-up on the real "MainScene" with the clock set: which day it marks, what collecting
// pays into the purse and the profile, the sixth day's prize, the leave stamp.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "menus/DailyRewards.h"
#include "menus/MenuRunState.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Image.h"
#include "platform/services/Clock.h"
#include "platform/store/Store.h"
#include "platform/ui/UIRect.h"
#include "profile/ProfileDefaults.h"
#include "profile/ProfileKeys.h"
#include "profile/ProfileRecords.h"
#include "profile/QuitTime.h"
#include "profile/StoreKeys.h"
#include "shell/SoundManager.h"

namespace {

using daily::Streak;
using kp::Store;

// Local time at that date and hour.
std::time_t Local(int year, int month, int day, int hour = 12, int minute = 0) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so June 2025 is stored as 125 and 5.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  // A negative value lets mktime work out whether summer time applies on that date. A fixed 0
  // would move summer dates by an hour, and near midnight onto another day.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Only the dates count, not the hours between them: 23:59:59 to midnight is one second and yet the
// next day, while 08:00 to 23:59 on one date is still the same day.
TEST(DailyCalendar, AReturnIsTheNextDayOnlyOnTheNextCalendarDay) {
  struct Case {
    const char* leave;
    std::time_t now;
    Streak streak;
  } cases[] = {
      {"06/10/2025 08:00:00", Local(2025, 6, 10, 23, 59), Streak::SameDay},
      {"06/10/2025 23:59:59", Local(2025, 6, 11, 0, 0), Streak::NextDay},
      {"06/10/2025 08:00:00", Local(2025, 6, 12), Streak::Broken},
      {"03/31/2025 21:00:00", Local(2025, 4, 1), Streak::NextDay},
      {"03/30/2025 21:00:00", Local(2025, 4, 1), Streak::Broken},
      {"04/30/2025 21:00:00", Local(2025, 5, 1), Streak::NextDay},
      {"02/28/2025 21:00:00", Local(2025, 3, 1), Streak::NextDay},
      {"02/27/2025 21:00:00", Local(2025, 3, 1), Streak::Broken},
      // A leap year: the 29th lies between.
      {"02/28/2024 21:00:00", Local(2024, 3, 1), Streak::Broken},
      {"02/29/2024 21:00:00", Local(2024, 3, 1), Streak::NextDay},
      {"12/31/2025 21:00:00", Local(2026, 1, 1), Streak::NextDay},
      {"12/30/2025 21:00:00", Local(2026, 1, 1), Streak::Broken},
      // A month end followed by a far later first of a month is a broken streak.
      {"01/31/2025 21:00:00", Local(2025, 3, 1), Streak::Broken},
      {"05/31/2025 21:00:00", Local(2025, 7, 1), Streak::Broken},
      {"12/31/2024 21:00:00", Local(2026, 1, 1), Streak::Broken},
      {"08/31/2025 21:00:00", Local(2025, 9, 1), Streak::NextDay},
      // A clock set back shows nothing.
      {"06/10/2025 08:00:00", Local(2025, 6, 9), Streak::SameDay},
      {"06/10/2025 08:00:00", Local(2024, 6, 11), Streak::SameDay},
  };
  for (const Case& c : cases) {
    std::optional<long> days = daily::DaysSinceLeave(c.leave, c.now);
    // The optional is dereferenced below, so a leave time that does not read has to end the test
    // here.
    ASSERT_TRUE(days) << c.leave;
    // One day is the next day and more than one breaks the streak. Zero and negative counts are
    // the same day: a leave on 10 June seen on 9 June gives -1.
    EXPECT_EQ(daily::StreakOf(*days), c.streak)
        << c.leave << " to " << profile::LocalDateTimeText(c.now) << ": " << *days << " days";
  }
}

// Besides texts of another form, well-shaped ones with a month 13, a 30 February or an hour 25 are
// refused, and so is text after the time. None of them is carried over into a neighbouring date.
TEST(DailyCalendar, ALeaveTimeThatIsNotOfTheWrittenFormIsNoDate) {
  for (const char* text :
       {"", "yesterday", "13/01/2025 10:00:00", "02/30/2025 10:00:00", "2025-01-01 10:00:00",
        "01/01/2025", "12/23/2024 10:00:00 and more", "12/23/2024 25:00:00"})
    EXPECT_FALSE(daily::DaysSinceLeave(text, Local(2025, 1, 2))) << "\"" << text << "\"";
  // What the game writes reads back.
  const std::time_t when = Local(2025, 7, 4, 9, 30);
  // An empty optional is not equal to 0, so this also fails if the written text does not read.
  EXPECT_EQ(daily::DaysSinceLeave(profile::LocalDateTimeText(when), when), 0);
}

// Day 6 is followed by day 1, and so is a stored day beyond the calendar such as 9. A broken
// streak gives day 1 from anywhere, while the same day keeps the stored number.
TEST(DailyCalendar, TheDayAfterAReturn) {
  struct Case {
    int from;
    Streak streak;
    int day;
  } cases[] = {{0, Streak::NextDay, 1}, {1, Streak::NextDay, 2}, {5, Streak::NextDay, 6},
               {6, Streak::NextDay, 1}, {4, Streak::Broken, 1},  {0, Streak::Broken, 1},
               {3, Streak::SameDay, 3}, {9, Streak::NextDay, 1}};
  for (const Case& c : cases) EXPECT_EQ(daily::DayAfter(c.from, c.streak), c.day) << c.from;
  EXPECT_EQ(daily::RewardOfDay(3), 300);
  EXPECT_EQ(daily::RewardOfDay(6), 1000);
  // Days outside 1 to 6 pay nothing, so a bad day number cannot reach past the rewards.
  EXPECT_EQ(daily::RewardOfDay(-1), 0);
  EXPECT_EQ(daily::RewardOfDay(7), 0);
}

// No stored count leads to 1, and 4 is the ceiling. The candidates are the positions, from 1, of
// the weapons with a level above zero; with none unlocked the list is the single entry 0, which
// stands for the stars.
TEST(DailyCalendar, TheSixthDayPrizeGrowsToFourChargesAndNeedsAnUnlockedWeapon) {
  EXPECT_EQ(daily::NextSixDayCount(std::nullopt), 1);
  EXPECT_EQ(daily::NextSixDayCount(1), 2);
  EXPECT_EQ(daily::NextSixDayCount(3), 4);
  EXPECT_EQ(daily::NextSixDayCount(4), 4);
  EXPECT_EQ(daily::SixthRewardCandidates(0, 0, 0, 0), std::vector<int>{0});
  EXPECT_EQ(daily::SixthRewardCandidates(0, 2, 0, 0), std::vector<int>{2});
  EXPECT_EQ(daily::SixthRewardCandidates(1, 1, 1, 1), (std::vector<int>{1, 2, 3, 4}));
}

// The main scene with the calendar over it.
class DailyPopUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // Some tests call SetUp again between two scenes, so the old engine has to go before the store
    // and the menu state are replaced.
    engine.reset();
    Store::UseMemory();
    ResetMenus();
    SoundManager::soundOn = SoundManager::musicOn = 1;
  }
  void TearDown() override {
    engine.reset();
    ResetMenus();
    Store::UseMemory();
  }

  // A profile with `stars` and the given super-weapon levels, the calendar at `day` and the
  // last leave `leave` (empty: none); the scene opened at `now`.
  void Open(const std::string& leave, std::time_t now, int day, int stars = 50, int bombLevel = 0) {
    profile::Levels levels = profile::DefaultLevels();
    // A bomb level above zero is what turns the sixth day's prize from stars into charges.
    levels[profile::kBombLvl] = bombLevel;
    profile::WriteLevels(levels);
    profile::Purse purse = profile::DefaultPurse();
    purse[profile::kStars] = stars;
    profile::WritePurse(purse);
    Store::SetInt(profile::kLevelRewardKey, day);
    if (!leave.empty()) Store::SetString(profile::kQuitTimeKey, leave);
    Store::Save();
    // The clock and the profile must be set before the scene loads, because the calendar compares
    // the leave time with the present while it opens.
    kp::services::SetNow(now);
    engine = std::make_unique<kp::Engine>();
    engine->AddModule(kp::CreatePhysicsModule(engine->Config()));
    engine->AddModule(kp::CreateAnimationModule(engine->Config()));
    engine->AddModule(kp::CreateAudioModule(engine->Config()));
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("MainScene", &error)) << error;
    engine->Frame();
    rewards = engine->FindComponent<DailyRewards>();
    ASSERT_NE(rewards, nullptr);
    // Half a second for the pop-up to come in, since Shown looks at how opaque it is.
    Frames(30);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  kp::Object* At(const std::string& path) {
    kp::Object* o = engine->FindPath("Canvas/DailyRewardHolder/AnimationHolder/" + path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  kp::Object* Day(int n) {
    return At("Window/Days/Day" + std::to_string(n) + "Holder/AnimationHolder/DailyRewardImage");
  }
  bool Claimed(int n) {
    return At("Window/Days/Day" + std::to_string(n) + "Holder/AnimationHolder/Claimed")
        ->ActiveSelf();
  }
  // The holder can be found whether or not the calendar is up, so its opacity decides, with one
  // half as the border while it comes or goes.
  bool Shown() {
    return engine->FindPath("Canvas/DailyRewardHolder/AnimationHolder")
               ->Get<kp::CanvasGroup>()
               ->alpha > 0.5f;
  }
  bool MenuAnswers() {
    return engine->FindPath("Canvas/MainMenu")->Get<kp::CanvasGroup>()->interactable;
  }
  std::string Label(const std::string& path) { return At(path)->Get<kp::Text>()->text; }
  // Read from the store, which shows that a reward was saved and not only added to the menu's own
  // figure.
  static profile::Purse StoredPurse() {
    profile::Levels levels{};
    profile::Purse purse{};
    profile::LoadRecords(&levels, &purse);
    return purse;
  }

  // `rewards` points into the engine and must not be used after a reset until Open has found it
  // again.
  std::unique_ptr<kp::Engine> engine;
  DailyRewards* rewards = nullptr;
};

TEST_F(DailyPopUp, NoLeaveYetOrTheSameDayShowsNothing) {
  Open("", Local(2025, 6, 10), 3);
  EXPECT_FALSE(Shown());
  // Without a leave time the stored 3 is set back to 0, so that a return on the next day begins at
  // day 1.
  EXPECT_EQ(Store::GetInt(profile::kLevelRewardKey), 0) << "a first launch starts the calendar";
  EXPECT_TRUE(MenuAnswers());

  // Starts over within the same test: without it the second scene would open on the store the
  // first one left.
  SetUp();
  Open("06/10/2025 08:00:00", Local(2025, 6, 10, 22), 3);
  EXPECT_FALSE(Shown());
  // 0 means that no day is on show.
  EXPECT_EQ(rewards->shownDay, 0);
  EXPECT_EQ(Store::GetInt(profile::kLevelRewardKey), 3) << "unchanged";
  EXPECT_TRUE(MenuAnswers());
}

TEST_F(DailyPopUp, TheNextDayMarksTheNextCardAndCollectingPaysOnce) {
  Open("03/31/2025 21:00:00", Local(2025, 4, 1, 9), 2, 50);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(rewards->shownDay, 3);
  // The new day is stored when the pop-up opens, not when the reward is collected.
  EXPECT_EQ(Store::GetInt(profile::kLevelRewardKey), 3);
  EXPECT_FALSE(MenuAnswers()) << "the menu under the pop-up";
  for (int n = 1; n <= 6; ++n) {
    // Today's card alone has the untinted white. The two days before it bear the claimed mark, and
    // day 3 gets its own only on collecting.
    EXPECT_EQ(Day(n)->Get<kp::Image>()->color == (kp::Color{1, 1, 1, 1}), n == 3) << n;
    EXPECT_EQ(Claimed(n), n < 3) << n;
  }
  EXPECT_EQ(Label("Window/StarsPill/StarsNumberText"), "50");

  // The counter counts from the stars held whatever the label shows, and lands on the sum.
  rewards->moneyText->text = "not a number";
  // A second press and a direct TakeReward must add nothing to the first payment: 50 + 300 = 350.
  rewards->Collect();
  rewards->Collect();
  rewards->TakeReward();
  // Menu and profile hold the full sum before any frame has run; only the label takes time to
  // count up to it.
  EXPECT_EQ(Menus().shop.stars, 350);
  EXPECT_EQ(StoredPurse()[profile::kStars], 350);
  Frames(3);
  // std::stoi throws on text without a number, so this also fails if the counter has not yet
  // replaced the label set above.
  const int between = std::stoi(rewards->moneyText->text);
  EXPECT_GT(between, 50);
  EXPECT_LT(between, 350);
  EXPECT_TRUE(Claimed(3));
  Frames(120);
  EXPECT_EQ(rewards->moneyText->text, "350");
  EXPECT_EQ(Menus().shop.stars, 350) << "paid once";
  EXPECT_FALSE(Shown()) << "the pop-up left";
  EXPECT_TRUE(MenuAnswers());
}

TEST_F(DailyPopUp, AMissedDayStartsAgainAtDayOne) {
  // From 31 January to 1 March 2025 is 29 days, so the stored day 4 is dropped and day 1 pays its
  // 100 stars.
  Open("01/31/2025 21:00:00", Local(2025, 3, 1, 9), 4, 0);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(rewards->shownDay, 1);
  rewards->Collect();
  Frames(120);
  EXPECT_EQ(StoredPurse()[profile::kStars], 100);
}

TEST_F(DailyPopUp, DaySixWithoutASuperWeaponPaysAThousandStars) {
  // Day 5 leads to day 6. The bomb level stays at its default of 0 and no other weapon is
  // unlocked, so the prize is stars: 20 + 1000 = 1020.
  Open("06/10/2025 21:00:00", Local(2025, 6, 11, 9), 5, 20);
  ASSERT_EQ(rewards->shownDay, 6);
  rewards->Collect();
  rewards->Collect();
  EXPECT_EQ(Label("PowerUpCollect/AnimationHolder/SixDayCountText"), "1000x");
  // The prize takes its picture from reference images kept in the scene, so the sprites are
  // compared with those and not with a file name.
  EXPECT_EQ(
      At("PowerUpCollect/AnimationHolder/PowerUp")->Get<kp::Image>()->sprite,
      At("PowerUpCollect/AnimationHolder/References/ReferenceStars")->Get<kp::Image>()->sprite);
  Frames(120);
  EXPECT_EQ(StoredPurse()[profile::kStars], 1020);
  EXPECT_EQ(rewards->moneyText->text, "1020");
  EXPECT_FALSE(Shown());
}

TEST_F(DailyPopUp, DaySixWithTheBombGivesOneMoreChargeEachTimeUpToFour) {
  struct Case {
    int storedCount;  // 0: no "SixDayCount" yet
    int charges;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedCount);
    SetUp();
    // 0 leaves the key out, which is a different case from a stored number: the first prize is
    // then one charge.
    if (c.storedCount > 0) Store::SetInt(profile::kSixDayCountKey, c.storedCount);
    // The bomb is the one weapon with a level, so it is the only candidate and the prize is known
    // in advance.
    Open("12/31/2025 21:00:00", Local(2026, 1, 1, 9), 5, 20, 1);
    ASSERT_EQ(rewards->shownDay, 6);
    const std::string count = std::to_string(c.charges) + "x";
    // The card already shows the coming count before anything is collected, so it must agree with
    // what is then paid.
    EXPECT_EQ(Label("Window/Days/Day6Holder/AnimationHolder/RewardText"), count);
    rewards->Collect();
    rewards->Collect();
    EXPECT_EQ(Label("PowerUpCollect/AnimationHolder/SixDayCountText"), count);
    EXPECT_EQ(
        At("PowerUpCollect/AnimationHolder/PowerUp")->Get<kp::Image>()->sprite,
        At("PowerUpCollect/AnimationHolder/References/ReferenceBomb")->Get<kp::Image>()->sprite);
    profile::Purse purse = StoredPurse();
    EXPECT_EQ(purse[profile::kBombCharges], c.charges);
    EXPECT_EQ(purse[profile::kStars], 20) << "no stars with a weapon";
    // The count given now is stored as the base for the next sixth day: 3 leads to 4, and 4 stays
    // at 4.
    EXPECT_EQ(Store::GetInt(profile::kSixDayCountKey), c.charges);
    // One second in, the prize must still be up; with the 120 frames after it three seconds have
    // passed and it must be gone.
    Frames(60);
    EXPECT_TRUE(Shown()) << "the prize shows for two seconds";
    Frames(120);
    EXPECT_FALSE(Shown());
  }
}

TEST_F(DailyPopUp, ALeaveTimeThatDoesNotReadIsLoggedAndTheCalendarKept) {
  std::vector<std::string> warnings;
  // The sink refers to the local `warnings`, so the old one has to be put back before this test
  // ends. Filtering by level and key name keeps unrelated log lines out of the count.
  kp::Log::Sink old = kp::Log::SetSink([&](const std::string& level, const std::string& line) {
    if (level == "warning: " && line.find("VremeQuit") != std::string::npos)
      warnings.push_back(line);
  });
  Open("Tuesday", Local(2025, 6, 11), 4);
  kp::Log::SetSink(old);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_FALSE(Shown());
  // An unreadable leave time keeps day 4, unlike a missing one, which sets the calendar back to 0.
  EXPECT_EQ(Store::GetInt(profile::kLevelRewardKey), 4);
}

TEST_F(DailyPopUp, EveryLeaveIsStampedInTheFormTheCalendarReads) {
  Open("06/10/2025 08:00:00", Local(2025, 6, 10, 9), 2);
  // Open has stored a leave time itself, so it is removed first: a key found later can come only
  // from the event sent.
  Store::DeleteKey(profile::kQuitTimeKey);
  engine->SendApplicationPause(false);
  EXPECT_FALSE(Store::HasKey(profile::kQuitTimeKey)) << "coming back stamps nothing";
  engine->SendApplicationPause(true);
  ASSERT_TRUE(Store::HasKey(profile::kQuitTimeKey));
  std::string stamp = Store::GetString(profile::kQuitTimeKey);
  // The stamp has to pass the calendar's own reader, or the next launch would take it for an
  // unreadable leave time.
  EXPECT_TRUE(daily::DaysSinceLeave(stamp, kp::services::Now())) << stamp;
  EXPECT_EQ(rewards->timeQuitString, stamp);
  // Removed again so that quitting is shown to stamp by itself, without the help of the pause
  // before it.
  Store::DeleteKey(profile::kQuitTimeKey);
  engine->SendApplicationQuit();
  EXPECT_TRUE(Store::HasKey(profile::kQuitTimeKey));
}

}  // namespace
