#pragma once
// What the menu components keep across scene loads. The in-run pop-ups belong to a run's
// family (RunState); the shop's copy of the profile and the main scene's menu state are the
// menus' own, one object for the whole game (Menus()).

#include <optional>
#include <string>
#include <vector>

// The in-run pop-ups.
struct PopUpHandlerState {
  bool gameStarted = false;
  int popupType = 5;  // which screen is open; the flight controller routes the back key by it
};

// The hangar shop's copy of the profile: the purse and the levels of the four super-weapon
// lines (the other eight levels are fields of the shop itself).
struct ShopState {
  int stars = 0;
  int highScore = 0;
  int laserNumber = 0;
  int teslaNumber = 0;
  int bladesNumber = 0;
  int bombNumber = 0;
  int currentStateTesla = 0;
  int currentStateBomb = 0;
  int currentStateLaser = 0;
  int currentStateBlades = 0;
};

struct MenuManagerState {
  int popupType = 1;  // 1 main menu, 2 a sub-menu, 3 the shop's explanation
};

// How many upgrade lines the player can afford, as last counted (the main menu's shop badge).
struct ShopNotificationState {
  int numberNotification = 0;
};

// The shuffle bag of gameplay scenes for checkpoint starts (build indices), absent until the
// first start needs it, shared by the play button and the created checkpoint tiles; each keeps
// its own lowest index.
struct PlayButtonState {
  std::optional<std::vector<int>> levels;
  int minimalLevel = 2;
};
struct StartSceneFromCheckpointState {
  int minimalLevel = 2;
};

// A social-page visit whose reward waits for the next application pause.
struct FreeCoinsState {
  std::string IDstranice;        // the page being visited
  bool otisaoDaLajkuje = false;  // a page was opened and its reward is pending
};

struct MenuState {
  ShopState shop;
  MenuManagerState menuManager;
  ShopNotificationState shopNotification;
  PlayButtonState playButton;
  StartSceneFromCheckpointState startSceneFromCheckpoint;
  FreeCoinsState freeCoins;
};

// The menus' state of this process.
MenuState& Menus();
// Back to what a new process starts with (tests).
void ResetMenus();
