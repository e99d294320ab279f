#pragma once
// The advert layer as the game reaches it. The desktop build has no advert network: an
// interstitial is counted and reported, so that the flows that show one can be followed.

class AdsManager {
 public:
  static void ShowInterstitial();
  static int InterstitialsShown() { return shown_; }

 private:
  static inline int shown_ = 0;
};
