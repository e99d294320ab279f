#pragma once
// The free-stars menu ("FreeCoinsMenu"): 500 stars for a rewarded video watched to the end and
// 500 for a visit of either social page, the studio's ("Brenholt") or the game's ("Kobbin"),
// opened in the Facebook app when it is installed, else in the browser. A visit's reward waits
// in the store until the game next goes to the background.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ptr.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "platform/render/Text.h"

namespace freecoins {

// The page addresses and ids, the app link, the reachability test and the store listing come
// from the services' settings (content/settings/services.json).
std::string BrenholtPageUrl();
std::string BrenholtPageId();
std::string KobbinPageUrl();
std::string KobbinPageId();
std::string PageLinkPrefix();  // + a page id, for the app
std::string ReachabilityUrl();
std::string StoreListingUrl();
inline constexpr const char* kFacebookApp = "com.facebook.katana";

inline constexpr const char* kBrenholt = "Brenholt";
inline constexpr const char* kKobbin = "Kobbin";
inline constexpr const char* kShopPath = "Canvas/ShopMenu";

// Starts the menus' star counter on `owner`: the shop badge is counted again, then `label`
// counts from the stars held before `kolicina` came (Menus().shop.stars already holds it) up
// to the stars held, and shows them.
void StartMoneyCounter(kp::Component& owner, kp::Ptr<kp::Text> label, int kolicina);

}  // namespace freecoins

class FreeCoins : public kp::Component {
  KP_COMPONENT(FreeCoins)
  static constexpr int followUsReward = 500;
  static constexpr int watchVideoReward = 500;
  static constexpr const char* kWatchVideoPath =
      "ContentHolder/ContentHolder/AnimationHolder/WatchVideo";
  static constexpr const char* kStarsLabelPath =
      "HeaderFreeCoins/AnimationHolder/StarsNumber/StarsNumberFreeCoinsText";

  std::string stranica;  // the page being visited: "Brenholt" or "Kobbin"
  bool leftApp = false;  // the game went to the background after a page was opened
  kp::Ptr<kp::Object> watchVideoText;
  kp::Ptr<kp::Object> videoNotAvailable;

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  void CheckWatchVideo();
  void WatchVideoAvailableCallback(bool available);
  kp::Routine WaitForAds();
  void WatchVideoReward();
  void VideoNotAvailable(std::string reason);
  void ResetWatchVideoObjects();

  void OpenPageBrenholt();
  void OpenPageKobbin();
  kp::Routine otvaranjeStranice(std::string url, std::string stranicaa);
  bool checkPackageAppIsPresent(std::string package);

  void GiveReward(int reward);
  void MoneyCounter(int kolicina);

  void DisableFollowButton(std::string) {}
  void ShowBanner() {}
  void HideBanner() {}

  // Whether a rewarded video is being waited for (a second press then starts no second wait).
  bool WaitingForAds() const { return waitForAds_ && !waitForAds_->Finished(); }

 private:
  void OpenPage(const std::string& url, const char* name, const std::string& id);
  kp::RoutineHandle waitForAds_;
};
