/*
 * Shows the rating prompt over the main menu and remembers the player's answer. Start decides from
 * the stored launch counter whether to open it; after that the registered ops drive it.
 * RateClicked starts the ActivateStars routine, which lights the stars, closes the prompt and may
 * open the store listing, while NoThanks only records and closes. ShowRateMenu and HideRateMenu
 * are a pair: one takes taps away from the main menu, the other gives them back.
 */
#include "menus/Rate.h"

#include <algorithm>
#include <string>

#include "menus/FreeCoins.h"
#include "menus/PopUpParts.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/services/Web.h"
#include "platform/store/Store.h"
#include "platform/ui/UIRect.h"
#include "profile/StoreKeys.h"
#include "shell/SoundManager.h"

namespace {
constexpr const char* kMainMenuPath = "Canvas/MainMenu";
constexpr const char* kArrival = "DailyRewardArrival";
constexpr const char* kDeparting = "DailyRewardDeparting";
}  // namespace

KP_REGISTER(Rate) {
  t.Field("appStartedNumber", &Rate::appStartedNumber);
  t.Field("alreadyRated", &Rate::alreadyRated);
  t.View("rateClicked", [](const Rate& r) { return r.rateClicked; });
  t.Op("ShowRateMenu", &Rate::ShowRateMenu);
  t.Op("HideRateMenu", &Rate::HideRateMenu);
  t.Op("RateClicked", &Rate::RateClicked);
  t.Op("NoThanks", &Rate::NoThanks);
  t.Op("ActivateStars", &Rate::ActivateStars);
  t.NeedsChildClip("[0]", kArrival);
  t.NeedsChildClip("[0]", kDeparting);
  t.NeedsChild(std::string("[0]/") + Rate::kStarPath + "{1..5}");
  t.NeedsObject(kMainMenuPath);
}

kp::Object* Rate::Prompt() const {
  return GetObject()->ChildCount() > 0 ? GetObject()->Child(0) : nullptr;
}

// With a stored count of 5 nothing happens; at 6 the counter goes back to 0 and is saved before
// the prompt opens, so leaving without an answer means counting from 0 again.
void Rate::Start() {
  if (kp::Store::GetInt(profile::kAlreadyRatedKey) != 0) return;
  appStartedNumber = kp::Store::GetInt(profile::kAppStartedNumberKey);
  if (appStartedNumber < kLaunchesBeforePrompt) return;
  kp::Store::SetInt(profile::kAppStartedNumberKey, 0);
  kp::Store::Save();
  ShowRateMenu();
}

void Rate::ShowRateMenu() {
  kp::Object* prompt = Prompt();
  popups::Play(prompt, kArrival);
  if (prompt) popups::SetAnswering(prompt, true);
  // The menu under the prompt takes no taps while it is up.
  if (kp::Object* menu = kp::Engine::Current().FindPath(kMainMenuPath))
    popups::SetAnswering(menu, false);
}

void Rate::HideRateMenu() {
  if (SoundManager* s = popups::Sound()) s->Play_ButtonClick();
  kp::Object* prompt = Prompt();
  if (prompt) popups::SetAnswering(prompt, false);
  popups::Play(prompt, kDeparting);
  if (kp::Object* menu = kp::Engine::Current().FindPath(kMainMenuPath))
    popups::SetAnswering(menu, true);
}

void Rate::StoreRated() {
  alreadyRated = 1;
  kp::Store::SetInt(profile::kAlreadyRatedKey, 1);
  kp::Store::Save();
}

// The rateClicked guard drops further taps while the stars are still showing. The answer is stored
// before the routine starts, so it does not depend on the routine finishing.
void Rate::RateClicked(int number) {
  if (rateClicked) return;
  StoreRated();
  rateClicked = true;
  StartRoutine("ActivateStars", ActivateStars(number));
}

// Sets the same key as a rating, which makes Start return at once on later launches.
void Rate::NoThanks() {
  kp::Store::SetInt(profile::kAlreadyRatedKey, 1);
  kp::Store::Save();
  HideRateMenu();
}

kp::Routine Rate::ActivateStars(int number) {
  kp::Object* prompt = Prompt();
  // The clamp bounds only the stars lit: 3 lights Star1 to Star3, 7 lights all five. The test for
  // the listing below uses the number as given.
  const int lit = std::clamp(number, 0, kStars);
  for (int i = 1; prompt && i <= lit; ++i)
    if (kp::Object* star = prompt->Find(kStarPath + std::to_string(i)))
      if (auto* image = star->Get<kp::Image>()) image->SetEnabled(true);
  co_await kp::Seconds(0.5f);
  HideRateMenu();
  if (number >= 4) {
    co_await kp::Seconds(0.5f);
    kp::services::OpenUrl(freecoins::StoreListingUrl());
  }
  co_await kp::NextFrame();
  // ActivateStars is also an op of its own; run that way, this is the call that records the
  // rating.
  StoreRated();
}
