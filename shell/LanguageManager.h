#pragma once
// The player's language and the two texts read from its resource
// ("xmls/inGameText/Language" + suffix): the application's name and the invitation message.
// One lives for the whole process, made with the first scene; a later scene's copy steps aside.
// The stored suffix ("choosenLanguage") is taken only when a resource of that suffix exists, so
// a stored value never becomes part of a file path on its own.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Singleton.h"

class LanguageManager : public kp::Component, public kp::SceneSingleton<LanguageManager> {
  KP_COMPONENT(LanguageManager)
 public:
  static constexpr const char* kResource = "xmls/inGameText/Language";
  static constexpr const char* kDefaultLanguage = "_en";

  std::string chosenLanguage = kDefaultLanguage;
  std::string AppName = "Kobbin Plane";
  std::string FacebookInviteMsg = "Invite Your Friend";

  void Awake() override;
  void Start() override;
  // Reloads the two texts of the live manager for its language; the texts it has stay when the
  // resource cannot be read or holds fewer than two texts (one log line).
  static void RefreshTexts();
  // Whether `suffix` names a language whose resource exists.
  static bool LanguageExists(const std::string& suffix);

 private:
  void Refresh();
  bool duplicate_ = false;
};
