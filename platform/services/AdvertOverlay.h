#pragma once
// The house advert drawn over whatever scene runs (template "Services/AdvertOverlay"): one of
// the game's own features, a countdown and a close button. An interstitial's close button comes
// when its countdown ends; a rewarded video can be closed at once (closed early) and counts as
// watched once its countdown has run out. It runs in unscaled time, so a paused game shows it
// too, and while it shows the buttons of the screens under it take no taps.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/ui/UIRect.h"

namespace kp::services {

class AdvertOverlay : public Component {
  KP_COMPONENT(AdvertOverlay)
 public:
  enum class Kind { Interstitial, RewardedVideo };
  static constexpr const char* kTemplate = "Services/AdvertOverlay";
  static constexpr const char* kAdvertiser = "house";
  using Done = std::function<void(bool completed)>;

  // Shows a house advert over the running scene; false (and `done` is not told) when there is
  // no running engine or the template cannot be made.
  static bool Show(Kind kind, Done done);
  // The overlay showing now, or null.
  static AdvertOverlay* Showing();

  Ptr<Text> title;
  Ptr<Text> line;
  Ptr<Image> picture;
  Ptr<Text> countdown;
  Ptr<Object> closeButton;
  Ptr<Text> closeLabel;
  float interstitialSeconds = 3;
  float videoSeconds = 5;

  void Update() override;
  void OnDestroy() override;
  // The close button.
  void Close();
  float Remaining() const { return remaining_; }
  bool Rewarded() const { return kind_ == Kind::RewardedVideo; }

 private:
  struct Muted {
    Ptr<CanvasGroup> group;
    bool interactable;
  };
  void Begin(Kind kind, Done done);
  void ShowCountdown();
  void Finish(bool completed);
  // The game stands still while an advert shows, as a phone's game does under an advert: its
  // time scale is held at 0 (a scene loaded meanwhile that sets its own pace is held too) and
  // the last pace the game asked for comes back when the advert goes.
  void HoldTime();
  float wantedTimeScale_ = 1;
  Ptr<Object> root_;  // the copy of the template this overlay is part of
  Kind kind_ = Kind::Interstitial;
  Done done_;
  float remaining_ = 0;
  int shownSecond_ = -1;
  bool begun_ = false;  // shown by Show (not a copy made ahead of use)
  bool finished_ = false;
  std::vector<Muted> muted_;
};

}  // namespace kp::services
