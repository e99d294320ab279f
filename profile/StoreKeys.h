#pragma once
// The store keys outside the two profile records, one feature owning each, and what their
// readers do when a key is absent. The profile records and the max stage are in
// ProfileKeys.h.

#include <optional>
#include <string>

namespace profile {

// --- flags and counters ---
// Absent until the hangar shop is first created, 1 from then on, 2 once the hangar
// introduction has been shown. Absent means the first launch: the tutorial level is loaded.
inline constexpr const char* kTutorialCompletedKey = "TutorialCompleted";
inline constexpr const char* kAppStartedNumberKey = "appStartedNumber";  // launches since the
                                                                         // last rating prompt
inline constexpr const char* kAlreadyRatedKey = "alreadyRated";          // 1 once rated or declined
inline constexpr const char* kNumOfPlaysKey = "NumOfPlays";  // runs started; 0 when absent
inline constexpr const char* kUpgradeLevelKeyPrefix = "UpgradeLevel";  // + 1 to 10

// --- settings ---
inline constexpr const char* kControlTypeKey = "ControlType";  // 1 finger, 2 parallel
inline constexpr const char* kSoundOnKey = "SoundOn";
inline constexpr const char* kMusicOnKey = "MusicOn";
inline constexpr const char* kChosenLanguageKey = "choosenLanguage";

// --- daily rewards ---
inline constexpr const char* kQuitTimeKey = "VremeQuit";  // local date and time of the last leave
inline constexpr const char* kLevelRewardKey = "LevelReward";  // day reached, 0 to 6
inline constexpr const char* kSixDayCountKey = "SixDayCount";  // day-6 multiplier, 1 to 4

// --- social pages ---
inline constexpr const char* kPendingPageRewardKey = "otisaoDaLajkuje";
inline constexpr const char* kPageIdKey = "IDstranice";
inline constexpr const char* kPageNameKey = "stranica";    // "Kobbin" or "Brenholt"
inline constexpr const char* kPageVisitedPrefix = "Like";  // + page name

// --- the shop's explanation pop-up flags: twelve "0" or "1", each followed by "#" ---
inline constexpr const char* kUpgradesStatesInfoKey = "UpgradesStatesInfo";

// "UpgradeLevel1" to "UpgradeLevel10".
std::string UpgradeLevelKey(int level);
// "LikeKobbin", "LikeBrenholt".
std::string PageVisitedKey(const std::string& page);

// The launch count after this launch: the stored count + 1, or 1 when absent; stored (the
// flush comes with the next save).
int CountLaunch();
// The stored steering mode, or nothing: the flight controller keeps its default.
std::optional<int> StoredControlType();
// Both sound switches when "SoundOn" exists; nothing (both keep their defaults, even when
// "MusicOn" exists) otherwise.
struct SoundSwitches {
  int soundOn;
  int musicOn;
};
std::optional<SoundSwitches> StoredSoundSwitches();
// 1 when absent.
int StoredSixDayCount();
// A text key, or nothing when absent ("VremeQuit": no daily-reward check; "choosenLanguage":
// the default language).
std::optional<std::string> StoredText(const char* key);
// The flags of a shop that has never explained anything: twelve "0" entries.
std::string DefaultUpgradesStatesInfo();

}  // namespace profile
