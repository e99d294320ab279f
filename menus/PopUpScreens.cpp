// The screens over a flight, one row each: which panel it is, the `popupType` it stands for,
// and what opening and closing it does to the clock and to the flight controller.

#include "menus/MenuManager.h"
#include "menus/PopUpHandler.h"
#include "menus/PopUpParts.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "profile/PlaneProfile.h"
#include "shell/SoundManager.h"

using popups::Named;
using popups::SetText;
using popups::Sound;
using popups::TextOf;
using Screen = PopUpHandler::Screen;

namespace {

constexpr int kKeep = -1;           // popupType left as it is
constexpr float kKeepTime = -1.0f;  // time scale left as it is

struct ScreenRow {
  Screen screen;
  kp::Ptr<Menu> PopUpHandler::*panel;  // a whole screen, switched by the menu manager...
  const char* popUp;                   // ...or a small pop-up over one, animated open and closed
  int popupType;                       // while it is open
  float timeScale;                     // set when it opens
  bool menuActive;                     // opening it marks the flight controller's menu active
  int closedType;                      // popupType once it closes
  float closedTime;                    // time scale once it closes
};

const ScreenRow kScreens[] = {
    // screen            panel                           pop-up   type   time       menu
    {Screen::Flight, &PopUpHandler::resume, nullptr, 0, kKeepTime, false, kKeep, kKeepTime},
    // The slow-time screen keeps popupType 0: the back key pauses over it.
    {Screen::SlowTime, &PopUpHandler::slowTimeMenu, nullptr, kKeep, kKeepTime, false, kKeep,
     kKeepTime},
    // Closing the pause screen returns to slow time; a touch then brings normal time back.
    {Screen::Pause, &PopUpHandler::pauseMenu, nullptr, 2, 0.0f, true, 1, 0.1f},
    {Screen::KeepPlaying, &PopUpHandler::keepPlayingMenu, nullptr, 3, 1.0f, false, kKeep,
     kKeepTime},
    {Screen::GameOver, &PopUpHandler::gameOverMenu, nullptr, 4, 1.0f, false, kKeep, kKeepTime},
    // Over the pause screen: leave the run?
    {Screen::LeaveRun, nullptr,
     "PausePopUp/AnimationHolder/PopUpHolderConfirmationMessage/AnimationHolder", 5, kKeepTime,
     false, 2, kKeepTime},
    // Over the keep-playing screen: no video to watch.
    {Screen::NoVideo, nullptr,
     "KeepPlayingPopUp/AnimationHolder/PopUpHolderNoVideo/AnimationHolder", 6, kKeepTime, false, 3,
     kKeepTime},
};

const ScreenRow& Row(Screen screen) {
  for (const ScreenRow& row : kScreens)
    if (row.screen == screen) return row;
  return kScreens[0];
}

}  // namespace

void PopUpHandler::Show(kp::Ptr<Menu>& menu) {
  if (!menu) return;
  if (menuMngr) {
    menuMngr->ShowMenu(menu.Get());
    return;
  }
  for (const ScreenRow& row : kScreens) {
    Menu* other = row.panel ? (this->*row.panel).Get() : nullptr;
    if (other && other != menu.Get() && other->IsOpen()) other->SetIsOpen(false);
  }
  menu->GetObject()->SetActive(true);
  menu->SetIsOpen(true);
}

void PopUpHandler::Open(Screen screen) {
  const ScreenRow& row = Row(screen);
  if (row.timeScale != kKeepTime) kp::Time::setTimeScale(row.timeScale);
  if (row.menuActive)
    if (PlaneManager* plane = PlaneManager::Instance()) plane->menuIsActive = true;
  if (row.panel) Show(this->*row.panel);
  if (row.popUp) {
    if (Sound()) Sound()->Play_ButtonClick();
    popups::PlayState(GetObject(), row.popUp, "ConfirmationMessageShow");
  }
  if (row.popupType != kKeep) popupType = row.popupType;
}

void PopUpHandler::Close(Screen screen) {
  const ScreenRow& row = Row(screen);
  if (row.closedTime != kKeepTime) kp::Time::setTimeScale(row.closedTime);
  if (row.closedType != kKeep) popupType = row.closedType;
  if (row.popUp) {
    if (Sound()) Sound()->Play_ButtonClick();
    popups::PlayState(GetObject(), row.popUp, "ConfirmationMessageClose");
  }
}

bool PopUpHandler::PauseScreenOpen() const { return pauseMenu && pauseMenu->IsOpen(); }

// ------------------------------------------------------------------ pause and slow time

void PopUpHandler::ShowPauseScreen() { Open(Screen::Pause); }

void PopUpHandler::ResumeGameFromPause() {
  StartRoutine("ResumeFromPause", ResumeFromPause());
  Close(Screen::Pause);
}

kp::Routine PopUpHandler::ResumeFromPause() {
  Open(Screen::SlowTime);
  co_await kp::NextFrame();
}

void PopUpHandler::ShowSlowTimeScreen() {
  if (KobbinPlane::health < 1) {
    ShowGameOverScreen();
    return;
  }
  Open(Screen::SlowTime);
  UpdateStateOfWeaponsAndStars();
  UpdateStateOfBuyShopButtons();
  UpdateStateOfUseShopButtons();
}

// ------------------------------------------------------------------ the flight overlay

void PopUpHandler::ResumeGame() { StartRoutine("Resume", Resume()); }

kp::Routine PopUpHandler::Resume() {
  if (PlaneManager* plane = PlaneManager::Instance()) plane->menuIsActive = false;
  if (gameStarted) co_return;
  gameStarted = true;
  Show(resume);
  co_await kp::Seconds(0.5f);
  ShowWeaponHeader(true);
  popupType = 0;
}

void PopUpHandler::ShowMenu() { Open(Screen::Flight); }

// ------------------------------------------------------------------ second chance and game over

void PopUpHandler::ShowKeepPlayingScreen() {
  Open(Screen::KeepPlaying);
  SetText(TextOf("CurrentStarsTextKeep"), KobbinPlane::stars);
  SetText(TextOf("StarsNumberTextKeepPlaying"), CalculateStarsForKeepPlaying());
}

void PopUpHandler::ShowGameOverScreen() {
  StopRunSounds();
  Open(Screen::GameOver);
  if (KobbinPlane::highScore > KobbinPlane::score) {
    if (kp::Object* stamp = Named("HighScoreStamp")) stamp->SetActive(false);
    profile::SavePlanePurse();
  } else {
    KobbinPlane::highScore = KobbinPlane::score;
    profile::SavePlanePurse();
    if (kp::Object* h = kp::Engine::Current().Find("HighScoreHolder"))
      if (kp::Object* holder = h->Find("AnimationHolder"))
        if (auto* a = holder->Get<kp::Animation>()) a->Play();
  }
  SetText(TextOf("GameOverScoreText"), KobbinPlane::score);
  if (Sound()) Sound()->Play_GameOver();
}

void PopUpHandler::ShowNoVideoAvailablePopUp() {
  if (videoReady) Open(Screen::NoVideo);
}

void PopUpHandler::CloseNoVideoAvailablePopUp() { Close(Screen::NoVideo); }

void PopUpHandler::OpenConfirmationMessagePopup() { Open(Screen::LeaveRun); }

void PopUpHandler::CloseConfirmationMessagePopup() { Close(Screen::LeaveRun); }
