#pragma once
// The game's only door to adverts (banners, interstitials, rewarded videos). The desktop build
// has no advert network yet: nothing is ever ready, and an interstitial asked for is skipped
// with one log line, so that the flows that show one go on at once.

class AdsManager {
 public:
  static void ShowInterstitial();
  // Whether the network has an interstitial, a rewarded video or a banner to show.
  static bool isInterstitialReady() { return false; }
  static bool isRewardReady() { return false; }
  static bool isShowBanner() { return false; }
  // A rewarded video: shown when ready; `RewardGet` once it was watched to the end,
  // `RewardInShow` while it plays.
  static void ShowRewardedVideo() {}
  static bool RewardGet() { return false; }
  static bool RewardInShow() { return false; }
  // Interstitials asked for so far in this process (tests follow the flows by it).
  static int InterstitialsAsked() { return asked_; }

 private:
  static inline int asked_ = 0;
};
