#pragma once
// Adverts: interstitials, banners and rewarded videos. On the desktop they are the game's own
// house adverts, drawn over the running scene (template "Services/AdvertOverlay"): a feature of
// the game, a countdown and a close button. A rewarded video reports whether it was watched to
// the end or closed early.

#include <functional>
#include <string>

namespace kp::services {

enum class BannerPosition { Top, Bottom };
enum class BannerKind { Plain, Smart };

class AdvertService {
 public:
  // Told once when a rewarded video ends: watched to the end, or closed early.
  using VideoDone = std::function<void(bool completed, const std::string& advertiser)>;
  virtual ~AdvertService() = default;
  virtual void SetConsent(bool accepted) = 0;
  virtual void Initialize() = 0;
  virtual bool InterstitialAvailable() = 0;
  virtual bool RewardedVideoAvailable() = 0;
  virtual bool BannerAvailable() = 0;
  // Shows one when available; nothing otherwise.
  virtual void ShowInterstitial() = 0;
  // `done` is always told, at once (closed early) when nothing can be shown.
  virtual void ShowRewardedVideo(VideoDone done) = 0;
  virtual void ShowBanner(BannerPosition position, BannerKind kind) = 0;
  virtual void HideBanner() = 0;
};

// The backend in use (Backends.h chooses it).
AdvertService& Adverts();

}  // namespace kp::services
