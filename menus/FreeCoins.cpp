#include "menus/FreeCoins.h"

#include "menus/CheckpointStart.h"
#include "menus/MenuRunState.h"
#include "menus/PopUpParts.h"
#include "menus/Shop.h"
#include "menus/ShopNotificationClass.h"
#include "platform/engine/Engine.h"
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
    const int held = Menus().shop.stars;
    co_await checkpoint::CountStars(label, held - kolicina, kolicina);
    if (label) label->text = std::to_string(Menus().shop.stars);
  }
};
Counter counter;

}  // namespace

void StartMoneyCounter(kp::Component& owner, kp::Ptr<kp::Text> label, int kolicina) {
  if (kp::Object* shopMenu = kp::Engine::Current().FindPath(kShopPath))
    if (Shop* shop = shopMenu->Get<Shop>())
      ShopNotificationClass::numberNotification() = shop->ShopNotification();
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
    Menus().freeCoins.otisaoDaLajkuje = true;
    Menus().freeCoins.IDstranice = kp::Store::GetString(profile::kPageIdKey);
    stranica = kp::Store::GetString(profile::kPageNameKey);
  }
}

// --- the rewarded video ---

void FreeCoins::CheckWatchVideo() {
  Click();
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

void FreeCoins::OpenPageBrenholt() {
  OpenPage(freecoins::kBrenholtPageUrl, freecoins::kBrenholt, freecoins::kBrenholtPageId);
}

void FreeCoins::OpenPageKobbin() {
  OpenPage(freecoins::kKobbinPageUrl, freecoins::kKobbin, freecoins::kKobbinPageId);
}

void FreeCoins::OpenPage(const char* url, const char* name, const char* id) {
  Click();
  FreeCoinsState& state = Menus().freeCoins;
  state.IDstranice = id;
  StartRoutine("otvaranjeStranice", otvaranjeStranice(url, name));
  state.otisaoDaLajkuje = true;
  kp::Store::SetInt(profile::kPendingPageRewardKey, followUsReward);
  kp::Store::SetString(profile::kPageIdKey, state.IDstranice);
  kp::Store::SetString(profile::kPageNameKey, stranica);
  kp::Store::Save();
}

kp::Routine FreeCoins::otvaranjeStranice(std::string url, std::string stranicaa) {
  leftApp = false;
  std::string id;
  if (stranicaa == freecoins::kKobbin) {
    id = freecoins::kKobbinPageId;
    stranica = freecoins::kKobbin;
  } else if (stranicaa == freecoins::kBrenholt) {
    id = freecoins::kBrenholtPageId;
    stranica = freecoins::kBrenholt;
  }
  // The connection test answers on a later frame.
  co_await kp::NextFrame();
  // No connection: no page; the reward stays pending all the same.
  if (!kp::services::IsReachable(freecoins::kReachabilityUrl)) co_return;
  Menus().freeCoins.otisaoDaLajkuje = true;
  bool opened = checkPackageAppIsPresent(freecoins::kFacebookApp) &&
                kp::services::OpenUrl(freecoins::kPageLinkPrefix + id);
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
  if (!state.otisaoDaLajkuje) return;
  leftApp = true;
  state.otisaoDaLajkuje = false;
  const int reward = kp::Store::GetInt(profile::kPendingPageRewardKey);
  kp::Store::DeleteKey(profile::kPendingPageRewardKey);
  kp::Store::DeleteKey(profile::kPageIdKey);
  kp::Store::DeleteKey(profile::kPageNameKey);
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
  freecoins::StartMoneyCounter(*this, label ? label->Get<kp::Text>() : nullptr, kolicina);
}
