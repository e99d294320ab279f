/*
 * Show makes a copy of the template and hands it to Begin, which fills in an advert, stops game
 * time and mutes the other canvases. Update then counts down until Close or OnDestroy leads to
 * Finish, which undoes those changes and tells the caller. `showing` holds the overlay on screen
 * and makes Show refuse a second one; finished_ keeps the ending from running twice.
 */
#include "platform/services/AdvertOverlay.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/Settings.h"

namespace kp::services {

namespace {
Ptr<AdvertOverlay> showing;
int shownCount = 0;  // which of the house adverts comes next
}  // namespace

KP_REGISTER(AdvertOverlay) {
  t.Field("title", &AdvertOverlay::title);
  t.Field("line", &AdvertOverlay::line);
  t.Field("picture", &AdvertOverlay::picture);
  t.Field("countdown", &AdvertOverlay::countdown);
  t.Field("closeButton", &AdvertOverlay::closeButton);
  t.Field("closeLabel", &AdvertOverlay::closeLabel);
  t.Field("interstitialSeconds", &AdvertOverlay::interstitialSeconds);
  t.Field("videoSeconds", &AdvertOverlay::videoSeconds);
  t.View("remaining", [](const AdvertOverlay& a) { return a.Remaining(); });
  t.View("rewarded", [](const AdvertOverlay& a) { return a.Rewarded(); });
  t.Op("Close", &AdvertOverlay::Close);
}

AdvertOverlay* AdvertOverlay::Showing() { return showing.Get(); }

bool AdvertOverlay::Show(Kind kind, Done done) {
  if (!Engine::HasCurrent()) return false;
  if (showing) {
    Log::Info("advert: one is showing already, the new one is skipped");
    return false;
  }
  Engine& engine = Engine::Current();
  std::string error;
  Object* root = engine.Instantiate(kTemplate, Vec3{}, Quat{}, nullptr, &error);
  AdvertOverlay* overlay = root ? root->GetInChildren<AdvertOverlay>(true) : nullptr;
  if (!overlay) {
    Log::Warn("advert: cannot show \"" + std::string(kTemplate) +
              "\": " + (error.empty() ? "it has no AdvertOverlay" : error));
    if (root) engine.Destroy(root);
    return false;
  }
  engine.DontDestroyOnLoad(root);
  overlay->root_ = root;
  overlay->Begin(kind, std::move(done));
  return true;
}

void AdvertOverlay::Begin(Kind kind, Done done) {
  showing = this;
  begun_ = true;
  kind_ = kind;
  done_ = std::move(done);
  remaining_ = kind == Kind::RewardedVideo ? videoSeconds : interstitialSeconds;
  const auto& adverts = HouseAdverts();
  if (!adverts.empty()) {
    // The adverts take turns: with three of them, successive overlays use 0, 1, 2 and then 0
    // again.
    const HouseAdvert& a = adverts[static_cast<size_t>(shownCount++) % adverts.size()];
    if (title) title->text = a.title;
    if (line) line->text = a.line;
    if (picture && !a.sprite.empty()) picture->sprite = a.sprite;
  }
  if (closeButton) closeButton->SetActive(Rewarded());
  if (closeLabel) closeLabel->text = Rewarded() ? "SKIP" : "CLOSE";
  // Stored even when it is 0, so a game that was already paused is still paused afterwards. This
  // has to come before HoldTime, which sets the scale to 0 and ignores zeros it reads.
  wantedTimeScale_ = Time::timeScale();
  HoldTime();
  ShowCountdown();
  // The buttons of every other screen rest while the advert shows.
  Engine& engine = Engine::Current();
  for (Scene* scene : engine.Scenes())
    for (int i = 0; i < scene->RootCount(); ++i) {
      Object* root = scene->Root(i);
      if (root == root_.Get() || !root->Get<Canvas>()) continue;
      CanvasGroup* group = root->Get<CanvasGroup>();
      if (!group) group = root->Add<CanvasGroup>();
      // The old value is kept because a screen may have been switched off already and must stay so
      // afterwards.
      muted_.push_back({group, group->interactable});
      group->interactable = false;
    }
  Log::Info(std::string("advert: house ") + (Rewarded() ? "rewarded video" : "interstitial") +
            " shown");
}

void AdvertOverlay::ShowCountdown() {
  // Rounded up, so 2.3 seconds left reads as 3 and 0 appears only at the very end. The text is
  // rewritten only when the whole second changes; shownSecond_ starts at -1 to let the first one
  // through.
  int second = static_cast<int>(std::ceil(remaining_));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  if (!countdown) return;
  if (second > 0)
    countdown->text = (Rewarded() ? "Reward in " : "Close in ") + std::to_string(second);
  else
    countdown->text = Rewarded() ? "Reward earned!" : "";
}

void AdvertOverlay::HoldTime() {
  float scale = Time::timeScale();
  // A nonzero scale was set by other code since the last hold, so it becomes the pace to restore.
  if (scale != 0) wantedTimeScale_ = scale;
  Time::setTimeScale(0);
}

void AdvertOverlay::Update() {
  // Comes before the early return below: time must stay held after the countdown ends, while the
  // overlay waits to be closed.
  if (begun_ && !finished_) HoldTime();
  if (finished_ || remaining_ <= 0) return;
  remaining_ -= Engine::Current().GetClock().unscaledDeltaTime;
  if (remaining_ <= 0) {
    remaining_ = 0;
    if (closeButton) closeButton->SetActive(true);
    if (closeLabel) closeLabel->text = Rewarded() ? "COLLECT" : "CLOSE";
  }
  ShowCountdown();
}

void AdvertOverlay::Close() {
  if (finished_) return;
  // Finish goes first and sets finished_, so the OnDestroy that follows does not report the advert
  // again as closed early.
  Finish(remaining_ <= 0);
  Engine::Current().Destroy(root_ ? root_.Get() : GetObject());
}

void AdvertOverlay::Finish(bool completed) {
  finished_ = true;
  for (auto& m : muted_)
    if (m.group) m.group->interactable = m.interactable;
  muted_.clear();
  if (begun_ && Engine::HasCurrent()) Time::setTimeScale(wantedTimeScale_);
  if (showing.Get() == this) showing = nullptr;
  Log::Info(std::string("advert: house ") + (Rewarded() ? "rewarded video " : "interstitial ") +
            (completed ? "watched to the end" : "closed early"));
  if (done_) {
    // The callback runs last and is moved out first: `showing` is already clear, so it may start
    // another advert at once.
    Done done = std::move(done_);
    done_ = nullptr;
    done(completed);
  }
}

// Taken away with its scene or the engine while it shows: it did not reach its end.
void AdvertOverlay::OnDestroy() {
  if (begun_ && !finished_) Finish(false);
}

}  // namespace kp::services
