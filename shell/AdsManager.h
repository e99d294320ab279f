#pragma once
// The game's only door to adverts (banners, interstitials, rewarded videos): every other part
// of the game calls this, never the advert service. One lives for the whole process, made with
// the first scene that holds it; a later scene's own copy steps aside. The static calls work in
// any scene: with no live wrapper an interstitial is still asked of the service, and a rewarded
// video is not shown (nothing could keep its flags).

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Singleton.h"

class AdsManager : public kp::Component, public kp::SceneSingleton<AdsManager> {
  KP_COMPONENT(AdsManager)
 public:
  // A rewarded video was watched to the end (until the next one starts); one is showing.
  bool rewardGet = false;
  bool rewardInShow = false;

  void Awake() override;
  void Start() override;
  // Starts the advert service: consent accepted (the player is not asked), initialised, banner.
  void Initialize();
  // The service's answer when a rewarded video ends.
  void CompleteMethod(bool completed, const std::string& advertiser);

  static void ShowInterstitial();
  // Whether the service has an interstitial, a rewarded video or a banner to show.
  static bool isInterstitialReady();
  static bool isRewardReady();
  static bool isShowBanner();
  // A rewarded video: `RewardGet` once it was watched to the end, `RewardInShow` while it plays.
  static void ShowRewardedVideo();
  static bool RewardGet();
  static bool RewardInShow();
  // A banner at the bottom of the screen, of the smart kind; and away again.
  static void ShowBanner();
  static void HideBanner();
  // Interstitials asked for so far in this process (tests follow the flows by it).
  static int InterstitialsAsked() { return asked_; }

 private:
  static inline int asked_ = 0;
  bool duplicate_ = false;
};
