#pragma once
// Which backends the services use: the desktop's (a window run) or the recording ones (headless
// runs and tests: no browser opens, no network is asked, no desktop notification is shown;
// every call is kept in Recorded() for the test or the run's log to read).
// Until a run chooses, the recording backends are in use.

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kp::services {

void UseDesktopServices();
// Also forgets what was recorded. `drawVideos`: see Recorded::drawVideos.
void UseRecordingServices(bool drawVideos = false);

struct RecordedReminder {
  std::time_t due = 0;
  std::string message;
};

// What the recording backends saw and how they answer.
struct Recorded {
  // One line per call, in order: "schedule 11223312 86400 Collect ...", "cancel 11223311",
  // "open https://...", "push start <id>", "consent accepted", "initialize", "interstitial",
  // "rewarded video", "banner bottom smart", "banner hidden", "video completed",
  // "video closed early".
  std::vector<std::string> calls;
  std::map<int, RecordedReminder> reminders;  // scheduled and not cancelled
  std::vector<std::string> shownReminders;    // messages ShowDue showed
  // Answers.
  bool interstitialReady = true, rewardReady = true, bannerReady = false;
  bool reachable = false;
  std::string unreachableReason = "no network checks in a recorded run";
  std::vector<std::string> installedApps;
  bool openSucceeds = true;
  // The rewarded video being shown, until FinishVideo (or the overlay) ends it.
  std::function<void(bool, const std::string&)> videoDone;
  // Whether a rewarded video is also drawn as the overlay (a headless run: screenshots, and a
  // script ends it by its countdown or its close button); tests without a scene end it by
  // FinishVideo.
  bool drawVideos = false;
};
Recorded& Recording();
// Ends the rewarded video being shown (recording backend): watched to the end or closed early.
// False when none is being shown.
bool FinishVideo(bool completed);

// Names of the number of calls of each kind, for tests: how many calls start with `prefix`.
int CountCalls(const std::string& prefix);

}  // namespace kp::services
