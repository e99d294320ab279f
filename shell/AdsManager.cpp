#include "shell/AdsManager.h"

#include "platform/engine/Log.h"

void AdsManager::ShowInterstitial() {
  ++shown_;
  kp::Log::Info("advert: interstitial " + std::to_string(shown_));
}
