#pragma once
// Every screen laid over a running flight: the in-flight overlay, the slow-time screen (a quick
// shop for the super weapons), the pause screen, the keep-playing screen, game over and two
// small confirmation pop-ups. Run().popUpHandler.popupType says which one is open; the flight
// controller routes the back key by it.
//
// The screens are one table (PopUpScreens.cpp): each row names its panel, the `popupType` it
// stands for and what opening it does to the clock and the flight controller. The slow-time
// shop is SlowTimeShop.cpp, the second chance SecondChance.cpp, leaving the run LeaveRun.cpp.

#include <string>
#include <vector>

#include "menus/Menu.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "shell/RunMember.h"

class MenuManager;

class PopUpHandler : public kp::Component, public RunMember, public FamilySingleton<PopUpHandler> {
  KP_COMPONENT(PopUpHandler)

  kp::Ptr<Menu> pauseMenu, slowTimeMenu, gameOverMenu, keepPlayingMenu, resume;
  kp::Ptr<kp::Image> GreenButton, GrayButton;
  kp::Ptr<MenuManager> menuMngr;
  kp::Ptr<kp::Text> teslaWeaponNumberText, laserWeaponNumberText, bladesWeaponNumberText,
      bombWeaponNumberText;
  kp::Ptr<kp::Text> StarsNumberTextInSlowScreen;
  kp::Color buttonUseActiveColor{0.92941f, 0.93333f, 0, 1};
  kp::Ptr<kp::Object> teslaWeapon, laserWeapon, bladesWeapon, bombWeapon;
  kp::Ptr<kp::Object> starsCounter;
  bool bossDestroyed = false;
  bool videoReady = false;
  bool progressQuit = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;

  void ShowPauseScreen();
  void ResumeGameFromPause();
  void ShowSlowTimeScreen();
  void BuyTesla();
  void BuyLaser();
  void BuyBlades();
  void BuyBomb();
  void UseTesla();
  void UseLaser();
  void UseBlades();
  void UseBomb();
  void UpdateStateOfUseShopButtons();
  void UpdateStateOfWeaponsAndStars();
  void UpdateStateOfBuyShopButtons();
  void ResumeGame();
  kp::Routine Resume();
  kp::Routine ResumeFromPause();
  kp::Routine LoadMain();
  kp::Routine Restart();
  void ShowMenu();
  void ShowKeepPlayingScreen();
  int CalculateStarsForKeepPlaying();
  void Ressurect();
  void KeepPlaying();
  void IsKeepPlayingVideoAvailable(bool status);
  void ShowNoVideoAvailablePopUp();
  void CloseNoVideoAvailablePopUp();
  void WatchVideoCompleted(std::string result);
  void ShowGameOverScreen();
  void OpenConfirmationMessagePopup();
  void CloseConfirmationMessagePopup();
  void LoadMainScene();
  void RestartGame();
  void SpeedUpDialog();
  void NormalDialog();
  void ShowInterstitial();
  void ProgresQuitChange(bool newValue);
  // Bound in the scene; nothing to do on the desktop.
  void ShowWatchVideo() {}
  void ShowBanner() {}
  void HideBanner() {}
  void AnaliticKeepPlayingQuit() {}
  void AnaliticKeepPlayingStars() {}
  void AnaliticKeepPlayingVideo() {}

  // The screens of the table in PopUpScreens.cpp.
  enum class Screen { Flight, SlowTime, Pause, KeepPlaying, GameOver, LeaveRun, NoVideo };
  // The pause screen is up (also under its leave-run confirmation).
  bool PauseScreenOpen() const;

  struct Weapon;

 protected:
  // --- what a variant may do differently ---
  // The flight overlay may come back (ResumeGame).
  virtual bool MayResume() const { return true; }
  // A super weapon's charge was used.
  virtual void OnWeaponUsed() {}
  // The slow-time screen asked for with the plane down turns into game over.
  virtual bool DownPlaneEndsRun() const { return true; }
  // A charge bought, and the laser used, sound the upgrade.
  virtual bool PlaysUpgradeSound() const { return true; }

 private:
  bool slowTimeHidden_ = false;                      // its parts are put away under the pause panel
  std::vector<kp::Ptr<kp::Object>> hiddenForPause_;  // which ones, to bring back
  void Open(Screen screen);
  void Close(Screen screen);
  void Show(kp::Ptr<Menu>& menu);
  void Buy(const Weapon& w);
  void Use(const Weapon& w);
  void RefreshUseButton(const Weapon& w);
  void ShowWeaponHeader(bool shown);
  void ShowVideoOffer(bool shown);
  void StopRunSounds();
  bool StartLeaving();
  bool leaving_ = false;  // the run is being left or restarted

  kp::Ptr<kp::Text> hudStarsText_;
  int hudStarsShown_ = -1;
};
