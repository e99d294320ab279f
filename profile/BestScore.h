#pragma once
// The best score on the main menu: shown when the purse record holds one above 0, hidden when
// the record is missing, unreadable, or the best score is 0 or less.

#include <optional>
#include <string>

namespace profile {

// `purseText`: the stored purse record, or nothing when the key is absent. The score to show,
// or nothing to hide the panel.
std::optional<int> BestScoreToShow(const std::optional<std::string>& purseText);

// The same from the store.
std::optional<int> StoredBestScoreToShow();

}  // namespace profile
