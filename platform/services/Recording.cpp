// The recording backends: every call is kept in Recorded(); nothing leaves the process.
#include "platform/services/Recording.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/AdvertOverlay.h"
#include "platform/services/Clock.h"

namespace kp::services {

namespace {

// CountCalls matches these lines by their beginning, so a change of wording here changes what it
// counts.
void Call(const std::string& line) {
  Recording().calls.push_back(line);
  Log::Info("recorded: " + line);
}

// Availability is read from Recording() at each question, so a run can change it between two
// calls.
class RecordingAdverts : public AdvertService {
 public:
  void SetConsent(bool accepted) override {
    Call(accepted ? "consent accepted" : "consent refused");
  }
  void Initialize() override { Call("initialize"); }
  bool InterstitialAvailable() override { return Recording().interstitialReady; }
  bool RewardedVideoAvailable() override {
    // A video still waiting for its end makes the next one unavailable, so a second request cannot
    // overwrite the stored callback.
    return Recording().rewardReady && !Recording().videoDone;
  }
  bool BannerAvailable() override { return Recording().bannerReady; }
  void ShowInterstitial() override {
    if (!InterstitialAvailable()) return;
    Call("interstitial");
    // The flows that show one go on at once, as after an advert closed.
    Log::Notice("advert: a recorded run shows no interstitial; interstitial skipped");
  }
  void ShowRewardedVideo(VideoDone done) override {
    // The request is recorded before the check, so a refused one leaves two lines: "rewarded
    // video", then "video closed early".
    Call("rewarded video");
    if (!RewardedVideoAvailable()) {
      Call("video closed early");
      done(false, AdvertOverlay::kAdvertiser);
      return;
    }
    // The callback waits here until FinishVideo is called. With `drawVideos` the overlay makes
    // that call; without it, the code driving the run has to.
    Recording().videoDone = std::move(done);
    if (Recording().drawVideos)
      AdvertOverlay::Show(AdvertOverlay::Kind::RewardedVideo,
                          [](bool completed) { FinishVideo(completed); });
  }
  void ShowBanner(BannerPosition position, BannerKind kind) override {
    Call(std::string("banner ") + (position == BannerPosition::Top ? "top" : "bottom") +
         (kind == BannerKind::Smart ? " smart" : " plain"));
  }
  void HideBanner() override { Call("banner hidden"); }
};

class RecordingReminders : public ReminderService {
 public:
  void Schedule(int id, long delaySeconds, const std::string& message) override {
    Call("schedule " + std::to_string(id) + " " + std::to_string(delaySeconds) + " " + message);
    // The due time comes from Now(), so a fixed clock gives repeatable results: at 1000 a delay of
    // 60 is due at 1060.
    std::time_t due = Now() + delaySeconds;
    Recording().reminders[id] = {due, message};
    std::tm local{};
    localtime_r(&due, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    Log::Info("reminder " + std::to_string(id) + " due " + text);
  }
  void Cancel(int id) override {
    Call("cancel " + std::to_string(id));
    Recording().reminders.erase(id);
  }
  void ShowDue(std::time_t now) override {
    auto& list = Recording().reminders;
    // The iterator moves on in only one place per pass, since erase already returns the entry
    // after the removed one. A reminder due exactly at `now` is shown.
    for (auto it = list.begin(); it != list.end();)
      if (it->second.due <= now) {
        Recording().shownReminders.push_back(it->second.message);
        it = list.erase(it);
      } else {
        ++it;
      }
  }
};

class RecordingWeb : public WebService {
 public:
  bool Open(const std::string& url) override {
    Call("open " + url);
    return Recording().openSucceeds;
  }
  bool Reachable(const std::string&, std::string* reason) override {
    // `reason` is left untouched when the answer is true.
    if (!Recording().reachable) *reason = Recording().unreachableReason;
    return Recording().reachable;
  }
  bool ReachabilityKnown(const std::string&) override { return true; }
  bool AppInstalled(const std::string& name) override {
    for (auto& app : Recording().installedApps)
      if (app == name) return true;
    return false;
  }
};

class RecordingPush : public PushService {
 public:
  void Start(const std::string& appId, bool) override {
    if (started_) return;
    started_ = true;
    Call("push start " + appId);
  }

 private:
  bool started_ = false;
};

}  // namespace

// One record serves all the recording backends. It is made at first use and outlives them, so
// calls from an earlier set stay in the list when new backends are made.
Recorded& Recording() {
  static Recorded recorded;
  return recorded;
}

// Ends the waiting video and passes the outcome to its callback; false when no video is waiting,
// so a second call for the same video does nothing.
bool FinishVideo(bool completed) {
  if (!Recording().videoDone) return false;
  auto done = std::move(Recording().videoDone);
  // The slot is emptied before the callback runs, so the callback may ask for another video and
  // have it accepted. Moving alone does not promise an empty source, hence the explicit null.
  Recording().videoDone = nullptr;
  Call(completed ? "video completed" : "video closed early");
  done(completed, AdvertOverlay::kAdvertiser);
  return true;
}

// The match is on plain text: "cancel 4" also counts "cancel 42", and an empty prefix counts every
// call.
int CountCalls(const std::string& prefix) {
  int n = 0;
  for (auto& c : Recording().calls)
    if (c.compare(0, prefix.size(), prefix) == 0) ++n;
  return n;
}

RecordingBackends MakeRecordingBackends() {
  return {std::make_unique<RecordingAdverts>(), std::make_unique<RecordingReminders>(),
          std::make_unique<RecordingWeb>(), std::make_unique<RecordingPush>()};
}

}  // namespace kp::services
