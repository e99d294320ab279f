#pragma once
// The six-day login calendar over the main menu ("Canvas/DailyRewardHolder"). At every main
// scene start it compares today's calendar date with the last leave ("VremeQuit"): the next
// calendar day moves the calendar on by one day, a missed day starts it again at day 1, the same
// day shows nothing. Days 1 to 5 pay 100 to 500 stars; day 6 pays charges of an unlocked super
// weapon (1, 2, 3, then 4 at every later day 6) or, with none unlocked, 1000 stars. The stars go
// into the menus' purse (Menus().shop) and the profile at once. Every leave (pause, quit) is
// stamped.

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "platform/render/Text.h"

namespace daily {

// What a return means for the calendar.
enum class Streak { SameDay, NextDay, Broken };

// The calendar days from the local date of `leaveText` (the "VremeQuit" form,
// "12/23/2024 10:00:00", month first) to the local date of `now`; nothing when the text is not
// a date and time of that form.
std::optional<long> DaysSinceLeave(const std::string& leaveText, std::time_t now);
// Next day for one calendar day; the same day, or a clock set back, shows nothing.
Streak StreakOf(long days);
// The calendar day after a return: day 6 is followed by day 1, a broken streak is day 1.
int DayAfter(int levelReward, Streak streak);

// Stars per calendar day (entry 0 is never paid).
inline constexpr std::array<int, 7> kDailyRewardAmount{0, 100, 200, 300, 400, 500, 1000};
// The stars of day `day`; 0 for a day outside the calendar.
int RewardOfDay(int day);
// The day-6 weapon reward's charges at this start, from the stored count (absent: 1).
int NextSixDayCount(std::optional<int> stored);
// The day-6 kinds the super-weapon levels allow: 1 blades, 2 bomb, 3 laser, 4 tesla for each
// one unlocked; 0 (the stars) when none is.
std::vector<int> SixthRewardCandidates(int blades, int bomb, int laser, int tesla);

inline constexpr const char* kPopUpPath = "DailyRewardHolder/AnimationHolder";
inline constexpr const char* kArrival = "DailyRewardArrival";
inline constexpr const char* kDeparting = "DailyRewardDeparting";
inline constexpr const char* kSixthCaptionPath = "Day6Holder/AnimationHolder/RewardText";
inline constexpr const char* kMoneyTextName = "StarsNumberText";
inline constexpr const char* kPowerUpName = "PowerUp";
inline constexpr const char* kSixDayCountTextName = "SixDayCountText";
inline constexpr const char* kPowerUpCollectPath = "PowerUpCollect/AnimationHolder";
inline constexpr const char* kAvailablePurchasesName = "AvailablePurchases";
inline constexpr const char* kMainMenuPath = "Canvas/MainMenu";
// The sprite sources of the day-6 result, by kind.
inline constexpr std::array<const char*, 5> kReferenceNames{
    "ReferenceStars", "ReferenceBlades", "ReferenceBomb", "ReferenceLaser", "ReferenceTesla"};
// "Day" + n + "Holder/AnimationHolder" and its image.
std::string DayTilePath(int day);
std::string DayImagePath(int day);
// The tick of a day already collected: "Day" + n + "Holder/AnimationHolder/Claimed".
std::string DayClaimedPath(int day);

}  // namespace daily

class DailyRewards : public kp::Component {
  KP_COMPONENT(DailyRewards)

  int LevelReward = 0;           // "LevelReward": the calendar day, 0 (none yet) or 1 to 6
  bool rewardCompleted = false;  // this pop-up's reward is taken
  std::vector<int> availableSixthReward;
  int sixDayCount = 1;  // "SixDayCount" as it will be stored at the next day-6 weapon reward
  kp::Ptr<kp::Text> moneyText;
  std::string lastPlayDate;    // "VremeQuit" as read at creation
  std::string timeQuitString;  // "VremeQuit" as written at the last leave
  int shownDay = 0;            // the day the pop-up shows; 0 when it is not shown
  int sixthKind = -1;          // the day-6 reward kind taken, -1 before

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void Collect();
  void TakeReward();
  void TakeSixthReward();
  void SetActiveDay(int dayNumber);
  void ShowDailyReward(int currentDayReward);
  void HideAfterSixtDay();
  void CheckForRate() {}
  kp::Routine moneyCounter(int kolicina);

 private:
  void StampLeave();
  // Ticks the days of this round before `day`, or `day` itself when `andToday`.
  void MarkClaimed(int day, bool andToday);
  void Leave();  // the departing clip; the main menu answers again
};
