/*
 * Passes advert requests on to the advert service and keeps the outcome of a rewarded video in two
 * flags. Awake settles which instance stays, and Start makes that one outlast its scene and starts
 * the service. ShowRewardedVideo sets the flags, the service's callback settles them through
 * CompleteMethod, and the static getters read them from the live instance.
 */
#include "shell/AdsManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/AdvertOverlay.h"
#include "platform/services/Adverts.h"

KP_REGISTER(AdsManager) {
  t.View("rewardGet", [](const AdsManager& a) { return a.rewardGet; });
  t.View("rewardInShow", [](const AdsManager& a) { return a.rewardInShow; });
  t.Op("Initialize", &AdsManager::Initialize);
  t.NeedsTemplate(kp::services::AdvertOverlay::kTemplate);
}

void AdsManager::Awake() {
  AdsManager* first = Instance();
  if (first && first != this) {
    // Start checks this mark, so a copy neither outlasts its scene nor initialises the service a
    // second time.
    duplicate_ = true;
    kp::Engine::Current().Destroy(GetObject());
  }
}

void AdsManager::Start() {
  if (duplicate_) return;
  kp::Engine::Current().DontDestroyOnLoad(GetObject());
  Initialize();
}

void AdsManager::Initialize() {
  auto& adverts = kp::services::Adverts();
  adverts.SetConsent(true);
  adverts.Initialize();
  ShowBanner();
}

void AdsManager::CompleteMethod(bool completed, const std::string&) {
  // Nothing is cleared for an unfinished video, because ShowRewardedVideo already set the flag to
  // false before asking.
  if (completed) rewardGet = true;
  rewardInShow = false;
}

void AdsManager::ShowInterstitial() {
  // Counted before the readiness check, so a request that shows nothing counts as well.
  ++asked_;
  if (!isInterstitialReady()) {
    kp::Log::Info("advert: no interstitial ready, none shown");
    return;
  }
  kp::services::Adverts().ShowInterstitial();
}

bool AdsManager::isInterstitialReady() { return kp::services::Adverts().InterstitialAvailable(); }
bool AdsManager::isRewardReady() { return kp::services::Adverts().RewardedVideoAvailable(); }
bool AdsManager::isShowBanner() { return kp::services::Adverts().BannerAvailable(); }

void AdsManager::ShowRewardedVideo() {
  AdsManager* live = kp::Engine::HasCurrent() ? Instance() : nullptr;
  if (!live) {
    kp::Log::Warn("advert: no AdsManager in this scene; the rewarded video is not shown");
    return;
  }
  // Both flags are set before the service is called, so an earlier reward cannot pass for this one
  // and an immediate answer is not overwritten.
  live->rewardGet = false;
  live->rewardInShow = true;
  kp::Ptr<AdsManager> keep = live;
  kp::services::Adverts().ShowRewardedVideo([keep](bool completed, const std::string& advertiser) {
    // The answer may come after the manager is destroyed; it is then dropped.
    if (keep) keep->CompleteMethod(completed, advertiser);
  });
}

bool AdsManager::RewardGet() {
  // Instance is asked only when an engine exists; without one the answer is false.
  AdsManager* live = kp::Engine::HasCurrent() ? Instance() : nullptr;
  return live && live->rewardGet;
}

bool AdsManager::RewardInShow() {
  AdsManager* live = kp::Engine::HasCurrent() ? Instance() : nullptr;
  return live && live->rewardInShow;
}

void AdsManager::ShowBanner() {
  kp::services::Adverts().ShowBanner(kp::services::BannerPosition::Bottom,
                                     kp::services::BannerKind::Smart);
}

void AdsManager::HideBanner() { kp::services::Adverts().HideBanner(); }
