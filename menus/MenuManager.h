#pragma once
// Keeps exactly one Menu panel open, and holds the defaults of a new profile. The main scene's
// back key, star headers and shop badge join it with the main menus.

#include <optional>
#include <string>

#include "menus/Menu.h"
#include "menus/MenuRunState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "profile/BestScore.h"

class MenuManager : public kp::Component {
  KP_COMPONENT(MenuManager)
  // Which main-scene screen is open: Menus().menuManager.popupType.
  kp::Ptr<Menu> CurrentMenu;
  kp::Ptr<Menu> EmptyMenu;

  void ShowMenu(Menu* menu);
  void CloseMenu(Menu* menu);
  void EnableObject(kp::Object* obj);
  void DisableObject(kp::Object* obj);
  void SecurityCheckSlowTimeScreen();

  // What a new player starts with.
  static inline int defaultStarsNumber = 0;
  static inline int defaultHealthLvl = 0;
  static inline int defaultArmorLvl = 0;
  static inline int defaultMainGunLvl = 0;
  static inline int defaultWingGunLvl = 0;
  static inline int defaultSideGunLvl = 0;
  static inline int defaultMagnetLvl = 0;
  static inline int defaultShieldLvl = 0;
  static inline int defaultDoubleStarsLvl = 0;
  static inline int defaultBombLvl = 0;
  static inline int defaultTeslaLvl = 0;
  static inline int defaultLaserLvl = 0;
  static inline int defaultBladesLvl = 0;
  static inline int defaultTeslaWeaponNumber = 0;
  static inline int defaultLaserWeaponNumber = 0;
  static inline int defaultBladesWeaponNumber = 0;
  static inline int defaultBombWeaponNumber = 0;

  // At creation, when the current menu is "MainMenu": a value means set it as the text of
  // "BestScoreText"; nothing means hide "BestScore".
  static std::optional<int> BestScoreToShow() { return profile::StoredBestScoreToShow(); }
};
