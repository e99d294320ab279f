#include "shell/AdsManager.h"

#include "platform/engine/Log.h"

void AdsManager::ShowInterstitial() {
  ++asked_;
  if (!isInterstitialReady())
    kp::Log::Notice("advert: no advert network on this platform, interstitial skipped");
}
