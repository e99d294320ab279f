#pragma once
// What the menu components keep across scene loads. The in-run pop-ups belong to a run's
// family (RunState); the shop's copy of the profile and the main scene's menu state are the
// menus' own, one object for the whole game (Menus()).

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

struct MenuState {
  ShopState shop;
  MenuManagerState menuManager;
};

// The menus' state of this process.
MenuState& Menus();
// Back to what a new process starts with (tests).
void ResetMenus();
