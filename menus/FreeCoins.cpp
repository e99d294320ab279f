/*
 * Pays stars for watching a video or opening a social page and counts them up on the menu's label.
 * A video pays once it has ended; a page visit is first noted in the store and pays when the app
 * next goes into the background, even after a restart. Both paths meet in GiveReward, which raises
 * and saves the purse before starting the counter. The counter relies on that order, as it works
 * back from the new total to the old one.
 */
#include "menus/FreeCoins.h"

#include "menus/CheckpointStart.h"
#include "menus/MenuRunState.h"
#include "menus/PopUpParts.h"
#include "menus/Shop.h"
#include "menus/ShopNotificationClass.h"
#include "platform/engine/Engine.h"
#include "platform/services/Settings.h"
#include "platform/services/Web.h"
#include "platform/store/Store.h"
#include "profile/ShopProfile.h"
#include "profile/StoreKeys.h"
#include "shell/AdsManager.h"
#include "shell/SoundManager.h"

namespace freecoins {

namespace {

// The counter's routine, on one object that lives as long as the process.
struct Counter {
  kp::Routine Run(kp::Ptr<kp::Text> label, int kolicina) {
    // The purse already holds the reward here, so the start is found by subtraction: 700 held
    // after a reward of 200 counts from 500 to 700. A caller that added the stars afterwards would
    // get a count that starts too low.
    const int held = Menus().shop.stars;
    co_await checkpoint::CountStars(label, held - kolicina, kolicina);
    // The purse is read again in case it changed while the count was running.
    if (label) label->text = std::to_string(Menus().shop.stars);
  }
};
Counter counter;

}  // namespace

void StartMoneyCounter(kp::Component& owner, kp::Ptr<kp::Text> label, int kolicina) {
  if (kp::Object* shopMenu = kp::Engine::Current().FindPath(kShopPath))
    if (Shop* shop = shopMenu->Get<Shop>())
      ShopNotificationClass::numberNotification() = shop->ShopNotification();
  // Two counters would write to the same label in turn. The new one starts from its own old total,
  // not from the number at which the stopped one left the label.
  owner.StopRoutine("MoneyCounter");
  // A menu that is not shown has nothing to count on: its label only takes the stars held.
  if (!owner.GetObject()->ActiveInHierarchy()) {
    if (label) label->text = std::to_string(Menus().shop.stars);
    return;
  }
  owner.StartRoutine("MoneyCounter", counter.Run(label, kolicina));
}

}  // namespace freecoins

namespace {

void Click() {
  if (SoundManager* s = popups::Sound()) s->Play_ButtonClick();
}

void SetActive(kp::Object* o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

KP_REGISTER(FreeCoins) {
  t.Field("watchVideoText", &FreeCoins::watchVideoText);
  t.Field("videoNotAvailable", &FreeCoins::videoNotAvailable);
  t.View("stranica", [](const FreeCoins& f) { return f.stranica; });
  t.View("leftApp", [](const FreeCoins& f) { return f.leftApp; });
  t.View("otisaoDaLajkuje", [](const FreeCoins&) { return Menus().freeCoins.otisaoDaLajkuje; });
  t.Op("CheckWatchVideo", &FreeCoins::CheckWatchVideo);
  t.Op("WatchVideoAvailableCallback", &FreeCoins::WatchVideoAvailableCallback);
  t.Op("WaitForAds", &FreeCoins::WaitForAds);
  t.Op("WatchVideoReward", &FreeCoins::WatchVideoReward);
  t.Op("VideoNotAvailable", &FreeCoins::VideoNotAvailable);
  t.Op("ResetWatchVideoObjects", &FreeCoins::ResetWatchVideoObjects);
  t.Op("OpenPageBrenholt", &FreeCoins::OpenPageBrenholt);
  t.Op("OpenPageKobbin", &FreeCoins::OpenPageKobbin);
  t.Op("GiveReward", &FreeCoins::GiveReward);
  t.Op("MoneyCounter", &FreeCoins::MoneyCounter);
  t.Op("DisableFollowButton", &FreeCoins::DisableFollowButton);
  t.Op("ShowBanner", &FreeCoins::ShowBanner);
  t.Op("HideBanner", &FreeCoins::HideBanner);
  t.NeedsChild(std::string(FreeCoins::kWatchVideoPath) + "/WatchVideoText");
  t.NeedsChild(std::string(FreeCoins::kWatchVideoPath) + "/TransparentBgNotAvailable");
  t.NeedsChild(std::string(FreeCoins::kWatchVideoPath) + "/StarsValue");
  t.NeedsChild(FreeCoins::kStarsLabelPath);
  t.NeedsObject(freecoins::kShopPath);
}

void FreeCoins::Awake() {
  const std::string video = kWatchVideoPath;
  if (!watchVideoText) watchVideoText = GetObject()->Find(video + "/WatchVideoText");
  if (!videoNotAvailable)
    videoNotAvailable = GetObject()->Find(video + "/TransparentBgNotAvailable");
  if (kp::Object* value = GetObject()->Find(video + "/StarsValue"))
    if (auto* text = value->Get<kp::Text>()) text->text = std::to_string(watchVideoReward);
  // A visit's reward waits in the store across a restart, with the page it was for.
  if (kp::Store::HasKey(profile::kPendingPageRewardKey)) {
    // With the flag restored, the next pause pays the reward as if the app had never closed.
    Menus().freeCoins.otisaoDaLajkuje = true;
    Menus().freeCoins.IDstranice = kp::Store::GetString(profile::kPageIdKey);
    stranica = kp::Store::GetString(profile::kPageNameKey);
  }
}

// --- the rewarded video ---

void FreeCoins::CheckWatchVideo() {
  Click();
  // A press while a video plays changes nothing (the service has no second video then).
  if (WaitingForAds()) return;
  WatchVideoAvailableCallback(AdsManager::isRewardReady());
}

void FreeCoins::WatchVideoAvailableCallback(bool available) {
  if (!available) {
    VideoNotAvailable("");
    return;
  }
  // One video at a time: a press while one plays starts no second wait (and no second pay).
  if (WaitingForAds()) return;
  AdsManager::ShowRewardedVideo();
  waitForAds_ = StartRoutine("WaitForAds", WaitForAds());
}

kp::Routine FreeCoins::WaitForAds() {
  co_await kp::WaitUntil([] { return !AdsManager::RewardInShow(); });
  // The end of the video alone pays nothing; RewardGet() has to confirm the reward once the video
  // is no longer in show.
  if (AdsManager::RewardGet()) WatchVideoReward();
}

void FreeCoins::WatchVideoReward() { GiveReward(watchVideoReward); }

void FreeCoins::VideoNotAvailable(std::string) {
  SetActive(watchVideoText.Get(), false);
  SetActive(videoNotAvailable.Get(), true);
}

void FreeCoins::ResetWatchVideoObjects() {
  SetActive(watchVideoText.Get(), true);
  SetActive(videoNotAvailable.Get(), false);
}

// --- the social pages ---

namespace freecoins {
std::string BrenholtPageUrl() { return kp::services::Setting("makerPageAddress"); }
std::string BrenholtPageId() { return kp::services::Setting("makerPageId"); }
std::string KobbinPageUrl() { return kp::services::Setting("productPageAddress"); }
std::string KobbinPageId() { return kp::services::Setting("productPageId"); }
std::string PageLinkPrefix() { return kp::services::Setting("socialAppPageLinkPrefix"); }
std::string ReachabilityUrl() { return kp::services::Setting("reachabilityTestAddress"); }
std::string StoreListingUrl() { return kp::services::Setting("storeListingAddress"); }
}  // namespace freecoins

void FreeCoins::OpenPageBrenholt() {
  OpenPage(freecoins::BrenholtPageUrl(), freecoins::kBrenholt, freecoins::BrenholtPageId());
}

void FreeCoins::OpenPageKobbin() {
  OpenPage(freecoins::KobbinPageUrl(), freecoins::kKobbin, freecoins::KobbinPageId());
}

void FreeCoins::OpenPage(const std::string& url, const char* name, const std::string& id) {
  Click();
  FreeCoinsState& state = Menus().freeCoins;
  state.IDstranice = id;
  // The routine sets stranica before its first wait, and the page name stored below is read from
  // that member. Started after the store calls, it would leave the previous page's name in the
  // profile.
  StartRoutine("otvaranjeStranice", otvaranjeStranice(url, name));
  state.otisaoDaLajkuje = true;
  // The pending reward is flushed right away, so it survives the app being closed before the next
  // pause.
  kp::Store::SetInt(profile::kPendingPageRewardKey, followUsReward);
  kp::Store::SetString(profile::kPageIdKey, state.IDstranice);
  kp::Store::SetString(profile::kPageNameKey, stranica);
  kp::Store::Save();
}

// Both strings are taken by value because the routine outlives the call: OpenPage holds only a
// reference to a temporary address, which is gone when the routine resumes after a wait.
kp::Routine FreeCoins::otvaranjeStranice(std::string url, std::string stranicaa) {
  leftApp = false;
  std::string id;
  if (stranicaa == freecoins::kKobbin) {
    id = freecoins::KobbinPageId();
    stranica = freecoins::kKobbin;
  } else if (stranicaa == freecoins::kBrenholt) {
    id = freecoins::BrenholtPageId();
    stranica = freecoins::kBrenholt;
  }
  // The connection test answers on a later frame.
  const std::string test = freecoins::ReachabilityUrl();
  kp::services::IsReachable(test);
  while (!kp::services::ReachabilityKnown(test)) co_await kp::NextFrame();
  // No connection: no page; the reward stays pending all the same.
  if (!kp::services::IsReachable(test)) co_return;
  // A pause during the connection test clears the flag, so it is raised again for the pause that
  // leaving for the page brings.
  Menus().freeCoins.otisaoDaLajkuje = true;
  // The app link is tried only with the app installed; when the app is absent or the link does not
  // open, the web address is used instead.
  bool opened = checkPackageAppIsPresent(freecoins::kFacebookApp) &&
                kp::services::OpenUrl(freecoins::PageLinkPrefix() + id);
  if (!opened) kp::services::OpenUrl(url);
  kp::Store::SetInt(profile::PageVisitedKey(stranica), 1);
  kp::Store::Save();
}

bool FreeCoins::checkPackageAppIsPresent(std::string package) {
  return kp::services::IsAppInstalled(package);
}

void FreeCoins::OnApplicationPause(bool paused) {
  if (!paused) {
    leftApp = false;
    return;
  }
  FreeCoinsState& state = Menus().freeCoins;
  // An ordinary pause stops here; one with a page visit pending goes on to pay.
  if (!state.otisaoDaLajkuje) return;
  leftApp = true;
  // Cleared before paying, so the next pause finds nothing pending. The reward has to be read
  // before its key is deleted.
  state.otisaoDaLajkuje = false;
  const int reward = kp::Store::GetInt(profile::kPendingPageRewardKey);
  kp::Store::DeleteKey(profile::kPendingPageRewardKey);
  kp::Store::DeleteKey(profile::kPageIdKey);
  kp::Store::DeleteKey(profile::kPageNameKey);
  // Set here as well for a payout where the routine did not reach its own mark, as after a restart
  // or without a connection.
  if (stranica == freecoins::kKobbin || stranica == freecoins::kBrenholt)
    kp::Store::SetInt(profile::PageVisitedKey(stranica), 1);
  // The keys go with the purse in one flush: a reward is never paid twice.
  GiveReward(reward);
}

// --- the purse ---

void FreeCoins::GiveReward(int reward) {
  Menus().shop.stars += reward;
  profile::SaveShopPurse();
  MoneyCounter(reward);
}

void FreeCoins::MoneyCounter(int kolicina) {
  kp::Object* label = GetObject()->Find(kStarsLabelPath);
  // The component is the owner, so a second reward during a count replaces that count instead of
  // running beside it.
  freecoins::StartMoneyCounter(*this, label ? label->Get<kp::Text>() : nullptr, kolicina);
}
