#pragma once
// The game's only door to adverts (banners, interstitials, rewarded videos). The desktop build
// has no advert network yet: nothing is ever ready, and an interstitial asked for is skipped
// with one log line, so that the flows that show one go on at once.

#include <string>

class AdsManager {
 public:
  static void ShowInterstitial();
  // Whether the network has an interstitial, a rewarded video or a banner to show.
  static bool isInterstitialReady() { return false; }
  static bool isRewardReady() { return rewardReady_; }
  static bool isShowBanner() { return false; }
  // A rewarded video: shown when ready; `RewardGet` once it was watched to the end,
  // `RewardInShow` while it plays.
  static void ShowRewardedVideo() {
    rewardGet_ = false;
    rewardInShow_ = true;
  }
  static bool RewardGet() { return rewardGet_; }
  static bool RewardInShow() { return rewardInShow_; }
  // The network's answer when a rewarded video ends: watched to the end or closed early.
  static void CompleteMethod(bool completed, const std::string& /*advertiser*/) {
    if (completed) rewardGet_ = true;
    rewardInShow_ = false;
  }
  // Test seam until the advert service answers: whether a rewarded video is ready.
  static void SetRewardReadyForTests(bool ready) { rewardReady_ = ready; }
  // Interstitials asked for so far in this process (tests follow the flows by it).
  static int InterstitialsAsked() { return asked_; }

 private:
  static inline int asked_ = 0;
  static inline bool rewardReady_ = false;
  static inline bool rewardGet_ = false;
  static inline bool rewardInShow_ = false;
};
