#include "profile/BestScore.h"

#include "platform/store/Store.h"
#include "profile/RecordCodec.h"

namespace profile {

std::optional<int> BestScoreToShow(const std::optional<std::string>& purseText) {
  if (!purseText) return std::nullopt;
  Purse purse{};
  std::string why;
  // An unreadable purse shows nothing here; the shop, created first in the main scene, has
  // already reset it and said so.
  if (!DecodePurse(*purseText, &purse, &why)) return std::nullopt;
  if (purse[kBestScore] <= 0) return std::nullopt;
  return purse[kBestScore];
}

std::optional<int> StoredBestScoreToShow() {
  if (!kp::Store::HasKey(kPurseKey)) return BestScoreToShow(std::nullopt);
  return BestScoreToShow(kp::Store::GetString(kPurseKey));
}

}  // namespace profile
