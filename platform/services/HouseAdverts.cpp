// The desktop's adverts: the game's own house adverts, drawn over the running scene. There is
// no banner on the desktop.
#include "platform/services/HouseAdverts.h"

#include "platform/engine/Log.h"
#include "platform/services/AdvertOverlay.h"

namespace kp::services {

namespace {

// An advert is available whenever the overlay is free, so a request made while one is showing is
// turned down. A refused interstitial is dropped silently, but a refused video is answered through
// its callback.
class HouseAdvertService : public AdvertService {
 public:
  void SetConsent(bool) override {}  // house adverts gather nothing
  void Initialize() override { Log::Info("adverts: the house adverts are ready"); }
  bool InterstitialAvailable() override { return !AdvertOverlay::Showing(); }
  bool RewardedVideoAvailable() override { return !AdvertOverlay::Showing(); }
  bool BannerAvailable() override { return false; }
  void ShowInterstitial() override {
    if (InterstitialAvailable()) AdvertOverlay::Show(AdvertOverlay::Kind::Interstitial, nullptr);
  }
  void ShowRewardedVideo(VideoDone done) override {
    // Both the overlay's lambda and the refusal below need the callback. Had it been moved into
    // the lambda, nothing would be left to call when Show returns false.
    auto shared = std::make_shared<VideoDone>(std::move(done));
    bool shown = RewardedVideoAvailable() &&
                 AdvertOverlay::Show(AdvertOverlay::Kind::RewardedVideo, [shared](bool completed) {
                   (*shared)(completed, AdvertOverlay::kAdvertiser);
                 });
    // This runs before ShowRewardedVideo returns, so a caller must be ready for its callback
    // during its own call.
    if (!shown) (*shared)(false, AdvertOverlay::kAdvertiser);
  }
  void ShowBanner(BannerPosition, BannerKind) override {
    Log::Info("adverts: no banner on the desktop");
  }
  void HideBanner() override {}
};

// The flag belongs to the object, so a second object would log its start again.
class DesktopPush : public PushService {
 public:
  void Start(const std::string& appId, bool) override {
    if (started_) return;
    started_ = true;
    Log::Info("push: no push service on the desktop; the client's start (app id " + appId +
              ") is recorded and nothing more is done");
  }

 private:
  bool started_ = false;
};

}  // namespace

std::unique_ptr<AdvertService> MakeHouseAdverts() { return std::make_unique<HouseAdvertService>(); }
std::unique_ptr<PushService> MakeDesktopPush() { return std::make_unique<DesktopPush>(); }

}  // namespace kp::services
