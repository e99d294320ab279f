/*
 * Compares the stored leave time with today's date at scene start and turns the gap in days into
 * the calendar day to show. The free functions work this out from plain values; the component
 * reads the store, opens the pop-up and pays through the shared purse in Menus().shop. Start must
 * run first, because collecting relies on the LevelReward and sixDayCount it sets. Taking a reward
 * saves at once and ends in Leave(), either after the star count or after a timed display. Pausing
 * or quitting writes the time that the next Start compares.
 */
#include "menus/DailyRewards.h"

#include <date/date.h>

#include <algorithm>
#include <sstream>

#include "menus/CheckpointStart.h"
#include "menus/MenuRunState.h"
#include "menus/PopUpParts.h"
#include "menus/Shop.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Image.h"
#include "platform/services/Clock.h"
#include "platform/store/Store.h"
#include "platform/ui/UIRect.h"
#include "profile/QuitTime.h"
#include "profile/ShopProfile.h"
#include "profile/StoreKeys.h"
#include "shell/SoundManager.h"

namespace daily {

namespace {
constexpr const char* kLeaveForm = "%m/%d/%Y %H:%M:%S";
// The pause between the counter's end and the pop-up's departure; the day-6 weapon reward's
// showing time.
constexpr float kCounterRestSeconds = 0.2f;
constexpr float kSixthRewardSeconds = 2.0f;
}  // namespace

// Both ends are cut to calendar dates before they are subtracted, so the hours between them do not
// count: leaving at 23:50 and returning at 00:10 gives 1, while 00:10 to 23:50 on one day gives 0.
std::optional<long> DaysSinceLeave(const std::string& leaveText, std::time_t now) {
  std::istringstream in(leaveText);
  date::local_seconds leave;
  in >> date::parse(kLeaveForm, leave);
  if (in.fail()) return std::nullopt;
  in >> std::ws;
  // Parsing stops once the form is filled, so leftover text is looked for separately: "10:00:00
  // PM" would otherwise pass as ten in the morning. Trailing blanks are allowed.
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  std::tm local{};
  localtime_r(&now, &local);
  const date::year_month_day today{date::year{local.tm_year + 1900},
                                   date::month{static_cast<unsigned>(local.tm_mon + 1)},
                                   date::day{static_cast<unsigned>(local.tm_mday)}};
  return (date::local_days{today} - date::floor<date::days>(leave)).count();
}

Streak StreakOf(long days) {
  if (days < 1) return Streak::SameDay;
  return days == 1 ? Streak::NextDay : Streak::Broken;
}

int DayAfter(int levelReward, Streak streak) {
  if (streak == Streak::SameDay) return levelReward;
  // A stored 0 becomes 1 and 5 becomes 6, while 6 falls through to 1. A negative stored value is
  // lifted to 0 first, so it also gives 1.
  if (streak == Streak::NextDay && levelReward < 6) return std::max(levelReward, 0) + 1;
  return 1;
}

int RewardOfDay(int day) {
  if (day < 0 || day >= static_cast<int>(kDailyRewardAmount.size())) return 0;
  return kDailyRewardAmount[static_cast<size_t>(day)];
}

int NextSixDayCount(std::optional<int> stored) {
  if (!stored) return 1;
  // Stored 1, 2 and 3 give 2, 3 and 4; from 4 on the value stays as it is. Nothing is stored here,
  // so repeated starts without a day-6 reward give the same count.
  return *stored > 3 ? *stored : *stored + 1;
}

std::vector<int> SixthRewardCandidates(int blades, int bomb, int laser, int tesla) {
  std::vector<int> kinds;
  if (blades > 0) kinds.push_back(1);
  if (bomb > 0) kinds.push_back(2);
  if (laser > 0) kinds.push_back(3);
  if (tesla > 0) kinds.push_back(4);
  // Zero goes in only when no weapon is unlocked, which keeps the list from being empty and gives
  // the random pick an entry to take.
  if (kinds.empty()) kinds.push_back(0);
  return kinds;
}

std::string DayTilePath(int day) { return "Day" + std::to_string(day) + "Holder/AnimationHolder"; }
std::string DayImagePath(int day) { return DayTilePath(day) + "/DailyRewardImage"; }
std::string DayClaimedPath(int day) { return DayTilePath(day) + "/Claimed"; }

}  // namespace daily

namespace {

using daily::Streak;

kp::Object* Part(const std::string& path) { return checkpoint::FindPart(path.c_str()); }

void SetPartText(const std::string& path, const std::string& text) {
  if (kp::Object* o = Part(path))
    if (auto* label = o->Get<kp::Text>()) label->text = text;
}

void PlayDefault(kp::Object* o) {
  if (auto* anim = o ? o->Get<kp::Animation>() : nullptr) anim->Play();
}

// The pop-up and the main menu under it: only one of them answers taps.
void LetPopUpAnswer(bool popUp) {
  // Passing false does more than silence the pop-up: it also hands taps back to the main menu,
  // which happens while a claimed reward is still being shown.
  popups::SetAnswering(Part(daily::kPopUpPath), popUp);
  popups::SetAnswering(kp::Engine::Current().FindPath(daily::kMainMenuPath), !popUp);
}

}  // namespace

KP_REGISTER(DailyRewards) {
  t.Field("LevelReward", &DailyRewards::LevelReward);
  t.Field("rewardCompleted", &DailyRewards::rewardCompleted);
  t.Field("sixDayCount", &DailyRewards::sixDayCount);
  t.Field("moneyText", &DailyRewards::moneyText);
  t.View("lastPlayDate", [](const DailyRewards& d) { return d.lastPlayDate; });
  t.View("timeQuitString", [](const DailyRewards& d) { return d.timeQuitString; });
  t.View("shownDay", [](const DailyRewards& d) { return d.shownDay; });
  t.Op("Collect", &DailyRewards::Collect);
  t.Op("TakeReward", &DailyRewards::TakeReward);
  t.Op("TakeSixthReward", &DailyRewards::TakeSixthReward);
  t.Op("SetActiveDay", &DailyRewards::SetActiveDay);
  t.Op("ShowDailyReward", &DailyRewards::ShowDailyReward);
  t.Op("HideAfterSixtDay", &DailyRewards::HideAfterSixtDay);
  t.Op("CheckForRate", &DailyRewards::CheckForRate);
  t.NeedsClip(daily::kPopUpPath, daily::kArrival);
  t.NeedsClip(daily::kPopUpPath, daily::kDeparting);
  t.NeedsObject("Day{1..6}Holder/AnimationHolder/DailyRewardImage");
  t.NeedsObject("Day{1..6}Holder/AnimationHolder/Claimed");
  t.NeedsObject(daily::kSixthCaptionPath);
  t.NeedsObject(daily::kMoneyTextName);
  t.NeedsObject(daily::kPowerUpName);
  t.NeedsObject("Reference{Stars,Blades,Bomb,Laser,Tesla}");
  t.NeedsObject(daily::kSixDayCountTextName);
  t.NeedsObject(daily::kPowerUpCollectPath);
  t.NeedsObject(daily::kAvailablePurchasesName);
}

void DailyRewards::Start() {
  // The day-6 weapon reward grows by one charge each time it is taken, up to four.
  sixDayCount =
      daily::NextSixDayCount(kp::Store::HasKey(profile::kSixDayCountKey)
                                 ? std::optional<int>(kp::Store::GetInt(profile::kSixDayCountKey))
                                 : std::nullopt);
  SetPartText(daily::kSixthCaptionPath, std::to_string(sixDayCount) + "x");
  if (!moneyText) moneyText = popups::TextOf(daily::kMoneyTextName);
  if (moneyText) moneyText->text = std::to_string(Menus().shop.stars);

  LevelReward =
      kp::Store::HasKey(profile::kLevelRewardKey) ? kp::Store::GetInt(profile::kLevelRewardKey) : 0;
  std::optional<std::string> leave = profile::StoredText(profile::kQuitTimeKey);
  if (!leave) {
    // The first launch: the calendar starts with the next day.
    LevelReward = 0;
    kp::Store::SetInt(profile::kLevelRewardKey, LevelReward);
    kp::Store::Save();
    return;
  }
  lastPlayDate = *leave;
  std::optional<long> days = daily::DaysSinceLeave(*leave, kp::services::Now());
  if (!days) {
    // Taken as a first launch, but the calendar day is kept: the next leave writes a time
    // that reads back, and the streak goes on from there.
    const std::string where = kp::Store::Path().empty() ? "the profile" : kp::Store::Path();
    kp::Log::Warn(where + ": \"" + profile::kQuitTimeKey + "\" is \"" + *leave +
                  "\", not a date and time of the form MM/DD/YYYY hh:mm:ss; no daily reward " +
                  "this time, the calendar stays on day " + std::to_string(LevelReward));
    return;
  }
  Streak streak = daily::StreakOf(*days);
  if (streak == Streak::SameDay) return;
  LevelReward = daily::DayAfter(LevelReward, streak);
  checkpoint::PlayOn(daily::kPopUpPath, daily::kArrival);
  LetPopUpAnswer(true);
  SetActiveDay(LevelReward);
  // Opening on day 4 ticks days 1 to 3, and on day 1 the range is empty. Today's tick waits for
  // the claim.
  MarkClaimed(LevelReward, false);
  PlayDefault(Part(daily::DayTilePath(LevelReward)));
  // The day is stored when it is shown, not when it is collected: leaving day 3 untaken and
  // returning the next day still moves on to day 4.
  kp::Store::SetInt(profile::kLevelRewardKey, LevelReward);
  kp::Store::Save();
  ShowDailyReward(LevelReward);
}

void DailyRewards::Collect() {
  if (LevelReward <= 5)
    TakeReward();
  else
    TakeSixthReward();
}

void DailyRewards::TakeReward() {
  if (rewardCompleted) return;
  if (LevelReward != 6) {
    const int amount = daily::RewardOfDay(LevelReward);
    // Started before the purse grows, because the routine takes Menus().shop.stars as its starting
    // value. With the addition first, 500 stars plus 300 would count from 800 towards 1100 and
    // then jump back to 800.
    StartRoutine("moneyCounter", moneyCounter(amount));
    Menus().shop.stars += amount;
  }
  profile::SaveShopPurse();
  rewardCompleted = true;
  MarkClaimed(LevelReward, true);
  LetPopUpAnswer(false);
  if (SoundManager* s = popups::Sound()) s->Play_ButtonClick();
}

void DailyRewards::TakeSixthReward() {
  if (rewardCompleted) return;
  rewardCompleted = true;
  MarkClaimed(LevelReward, true);
  LetPopUpAnswer(false);
  if (SoundManager* s = popups::Sound()) s->Play_ButtonClick();
  ShopState& shop = Menus().shop;
  availableSixthReward =
      daily::SixthRewardCandidates(shop.currentStateBlades, shop.currentStateBomb,
                                   shop.currentStateLaser, shop.currentStateTesla);
  // The kind is both the reward and the index into kReferenceNames, so the order of that array has
  // to match the numbers from SixthRewardCandidates.
  sixthKind = availableSixthReward[static_cast<size_t>(
      kp::Random::Range(0, static_cast<int>(availableSixthReward.size())))];
  kp::Object* source = Part(daily::kReferenceNames[static_cast<size_t>(sixthKind)]);
  kp::Object* shown = Part(daily::kPowerUpName);
  if (source && shown)
    if (auto* from = source->Get<kp::Image>())
      if (auto* to = shown->Get<kp::Image>()) to->sprite = from->sprite;
  switch (sixthKind) {
    case 1:
      shop.bladesNumber += sixDayCount;
      break;
    case 2:
      shop.bombNumber += sixDayCount;
      break;
    case 3:
      shop.laserNumber += sixDayCount;
      break;
    case 4:
      shop.teslaNumber += sixDayCount;
      break;
    default:
      break;
  }
  // Each branch arranges its own departure: stars leave at the end of moneyCounter, weapon charges
  // after kSixthRewardSeconds. On day 6 the star branch pays 1000, with the count again started
  // before the addition.
  if (sixthKind == 0) {
    const int amount = daily::RewardOfDay(LevelReward);
    SetPartText(daily::kSixDayCountTextName, std::to_string(amount) + "x");
    StartRoutine("moneyCounter", moneyCounter(amount));
    shop.stars += amount;
  } else {
    SetPartText(daily::kSixDayCountTextName, std::to_string(sixDayCount) + "x");
    Invoke("HideAfterSixtDay", daily::kSixthRewardSeconds);
  }
  profile::SaveShopPurse();
  // Storing the count is what moves it on: a 2 written here is read as 3 by the next Start.
  kp::Store::SetInt(profile::kSixDayCountKey, sixDayCount);
  kp::Store::Save();
  PlayDefault(Part(daily::kPowerUpCollectPath));
}

void DailyRewards::SetActiveDay(int dayNumber) {
  if (kp::Object* o = Part(daily::DayImagePath(dayNumber)))
    if (auto* image = o->Get<kp::Image>()) image->color = kp::Color{1, 1, 1, 1};
}

void DailyRewards::MarkClaimed(int day, bool andToday) {
  const int first = andToday ? day : 1;
  const int last = andToday ? day : day - 1;
  for (int n = first; n <= last; ++n)
    if (kp::Object* tick = Part(daily::DayClaimedPath(n))) tick->SetActive(true);
}

void DailyRewards::ShowDailyReward(int currentDayReward) { shownDay = currentDayReward; }

void DailyRewards::HideAfterSixtDay() { Leave(); }

void DailyRewards::Leave() {
  checkpoint::PlayOn(daily::kPopUpPath, daily::kDeparting);
  LetPopUpAnswer(false);
  popups::SetAnswering(kp::Engine::Current().FindPath(daily::kMainMenuPath), true);
  shownDay = 0;
}

// Ten steps of 0.07 s plus the 0.2 s rest keep the pop-up open for about 0.9 s after a claim. From
// 500 stars with 300 to add, the label shows 530, 560 and so on up to 800. An amount of 0 skips
// the steps and goes straight to the final text.
kp::Routine DailyRewards::moneyCounter(int kolicina) {
  // The count runs from the stars held (the label may show anything) to exactly the target.
  const int from = Menus().shop.stars;
  for (int step = 1; kolicina != 0 && step <= checkpoint::kCounterSteps; ++step) {
    if (moneyText) moneyText->text = std::to_string(checkpoint::CounterValue(from, kolicina, step));
    co_await kp::Seconds(checkpoint::kCounterStepSeconds);
  }
  // Read from the purse, not from the count, so stars gained or spent during the steps are in the
  // final text.
  if (moneyText) moneyText->text = std::to_string(Menus().shop.stars);
  co_await kp::Seconds(daily::kCounterRestSeconds);
  if (Shop* shop = Shop::Instance()) {
    Menus().shopNotification.numberNotification = shop->ShopNotification();
    if (kp::Text* badge = popups::TextOf(daily::kAvailablePurchasesName))
      badge->text = std::to_string(Menus().shopNotification.numberNotification);
  }
  Leave();
}

void DailyRewards::StampLeave() {
  profile::StampQuitTime();
  // Flushed at once, since a paused app may be ended by the system without another call.
  kp::Store::Save();
  if (std::optional<std::string> stamp = profile::StoredText(profile::kQuitTimeKey))
    timeQuitString = *stamp;
}

// Coming back from a pause does not look at the calendar; Start does, so an app left open
// overnight moves on at the next main scene start.
void DailyRewards::OnApplicationPause(bool paused) {
  if (paused) StampLeave();
}

void DailyRewards::OnApplicationQuit() { StampLeave(); }
