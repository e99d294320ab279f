/*
 * Builds store keys and reads single values, answering for an absent key with an empty optional or
 * a starting count. Only CountLaunch writes to the store.
 */
#include "profile/StoreKeys.h"

#include "platform/store/Store.h"

namespace profile {

using kp::Store;

std::string UpgradeLevelKey(int level) { return kUpgradeLevelKeyPrefix + std::to_string(level); }

std::string PageVisitedKey(const std::string& page) { return kPageVisitedPrefix + page; }

int CountLaunch() {
  int count = Store::HasKey(kAppStartedNumberKey) ? Store::GetInt(kAppStartedNumberKey) + 1 : 1;
  // Each call adds one, so it belongs once in a launch: an absent key gives 1, a stored 4 becomes
  // 5.
  Store::SetInt(kAppStartedNumberKey, count);
  return count;
}

std::optional<int> StoredControlType() {
  if (!Store::HasKey(kControlTypeKey)) return std::nullopt;
  return Store::GetInt(kControlTypeKey);
}

std::optional<SoundSwitches> StoredSoundSwitches() {
  if (!Store::HasKey(kSoundOnKey)) return std::nullopt;
  return SoundSwitches{Store::GetInt(kSoundOnKey), Store::GetInt(kMusicOnKey)};
}

int StoredSixDayCount() {
  return Store::HasKey(kSixDayCountKey) ? Store::GetInt(kSixDayCountKey) : 1;
}

std::optional<std::string> StoredText(const char* key) {
  if (!Store::HasKey(key)) return std::nullopt;
  return Store::GetString(key);
}

std::string DefaultUpgradesStatesInfo() {
  std::string text;
  // Two characters a pass make a text of 24, with a separator after the last flag too.
  for (int i = 0; i < 12; ++i) text += "0#";
  return text;
}

}  // namespace profile
