/*
 * Chooses the language at startup and loads its two texts. Awake keeps a single instance, takes
 * the stored suffix if a resource matches it, and calls Refresh; Start then carries the object
 * over scene changes. RefreshTexts repeats the load for the live instance, and a failed load
 * leaves the earlier texts in place.
 */
#include "shell/LanguageManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Value.h"
#include "platform/services/TextResources.h"
#include "platform/store/Store.h"

namespace {
constexpr const char* kLanguageKey = "choosenLanguage";
}

KP_REGISTER(LanguageManager) {
  t.View("chosenLanguage", [](const LanguageManager& l) { return l.chosenLanguage; });
  t.View("AppName", [](const LanguageManager& l) { return l.AppName; });
  t.View("FacebookInviteMsg", [](const LanguageManager& l) { return l.FacebookInviteMsg; });
}

bool LanguageManager::LanguageExists(const std::string& suffix) {
  auto known = kp::services::ResourceSuffixes(kResource);
  return std::find(known.begin(), known.end(), suffix) != known.end();
}

void LanguageManager::Awake() {
  LanguageManager* first = Instance();
  if (first && first != this) {
    // Marked so that Start does not make this copy persistent; returning here also keeps it from
    // reading the store and loading texts.
    duplicate_ = true;
    kp::Engine::Current().Destroy(GetObject());
    return;
  }
  GetObject()->name = "LanguageManager";
  if (kp::Store::HasKey(kLanguageKey)) {
    std::string stored = kp::Store::GetString(kLanguageKey);
    // An unknown suffix leaves the default in use, and the stored value is not rewritten.
    if (LanguageExists(stored))
      chosenLanguage = stored;
    else
      kp::Log::Warn(std::string("profile: ") + kLanguageKey + ": no language \"" +
                    kp::OneLine(kp::Shortened(stored, 40)) + "\"; the texts stay in " +
                    chosenLanguage);
  }
  // Runs for the default language too, so the built-in texts last only when its resource cannot be
  // used.
  Refresh();
}

void LanguageManager::Start() {
  if (!duplicate_) kp::Engine::Current().DontDestroyOnLoad(GetObject());
}

void LanguageManager::RefreshTexts() {
  // Without a live manager this does nothing.
  if (LanguageManager* live = Instance()) live->Refresh();
}

void LanguageManager::Refresh() {
  // Read into a local list first, so the two members change together and only after every check
  // has passed.
  std::vector<std::string> texts;
  std::string error;
  // Only a suffix of a resource that exists is joined to the name.
  if (!LanguageExists(chosenLanguage)) {
    kp::Log::Warn(std::string("language: no resource \"") + kResource + chosenLanguage +
                  "\"; the texts stay as they are");
    return;
  }
  if (!kp::services::ReadTextResource(kResource + chosenLanguage, &texts, &error)) {
    kp::Log::Warn("language: " + error + "; the texts stay as they are");
    return;
  }
  // Both entries are indexed below, so a shorter list must stop here; extra entries are ignored.
  if (texts.size() < 2) {
    kp::Log::Warn(std::string("language: content/") + kResource + chosenLanguage + ".xml holds " +
                  std::to_string(texts.size()) +
                  " texts, not the two it should; the texts stay as they are");
    return;
  }
  AppName = texts[0];
  FacebookInviteMsg = texts[1];
}
