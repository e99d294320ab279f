#pragma once
// Keeps exactly one Menu panel open under the "Canvas", and holds the defaults of a new
// profile. In the main scene it also routes the back key, shows the best score, the star
// headers and the shop badge, and opens the map and story panels.

#include <optional>
#include <string>
#include <vector>

#include "menus/Menu.h"
#include "menus/MenuRunState.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "profile/BestScore.h"
#include "shell/RunMember.h"

class MenuManager : public kp::Component, public RunMember {
  KP_COMPONENT(MenuManager)
  // Which main-scene screen is open: Menus().menuManager.popupType.
  kp::Ptr<Menu> CurrentMenu;
  kp::Ptr<Menu> EmptyMenu;
  kp::Ptr<kp::Animator> openObject;  // the panel PlayOpenAnimation opened
  // Hidden at start; entries 9 and 10 are the map and story panels.
  std::vector<kp::Ptr<kp::Object>> disabledObjects;
  kp::Ptr<kp::Animator> menuAnimator;  // PlayAnimation plays its states

  static constexpr int kMapPanel = 9;
  static constexpr int kStoryPanel = 10;

  void Start() override;
  void Update() override;

  void ShowMenu(Menu* menu);
  void CloseMenu(Menu* menu);
  void EnableObject(kp::Object* obj);
  void DisableObject(kp::Object* obj);
  void PlayAnimation(std::string stateName);
  void LoadScene(std::string levelName);
  void LoadSceneAsync(std::string levelName);
  void SecurityCheckSlowTimeScreen();
  void SenseiExplane();
  void ShowMenuMapBottom();
  void ShowMenuStory();
  void PlayOpenAnimation(kp::Animator* animator);
  void PlayStopAnimation(kp::Animator* animator);
  void ShowMessage(std::string text);

  // The same for buttons, by the name or path of the object under the manager's object.
  void ShowMenuNamed(std::string name);
  void CloseMenuNamed(std::string name);
  void EnableObjectAt(std::string path);
  void DisableObjectAt(std::string path);
  void PlayOpenAnimationAt(std::string path);
  void PlayStopAnimationAt(std::string path);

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

 private:
  void Show(Menu* menu, bool sceneStart);
  void ShowMainMenuParts(bool withBestScore);
  void WriteStars(Menu* menu, const char* header);
  // The menu on the child of the manager's object named `name` (active or not).
  Menu* MenuNamed(const std::string& name) const;
  // The object at `path` under the manager's object, or, when the layout nests it deeper, the
  // first descendant named as the path's first step, with the rest of the path below it.
  kp::Object* Part(kp::Object* root, const std::string& path) const;
  Menu* PanelAt(int index) const;
  bool InMainScene() const;
};
