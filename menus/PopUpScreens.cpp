// The screens over a flight, one row each: which panel it is, the `popupType` it stands for,
// and what opening and closing it does to the clock and to the flight controller.

#include "menus/MenuManager.h"
#include "menus/PopUpHandler.h"
#include "menus/PopUpParts.h"
#include "plane/Interface.h"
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
  kp::Ptr<Menu> PopUpHandler::*panel = nullptr;  // a whole screen, switched by the menu manager
  const char* popUp = nullptr;    // or a small pop-up over a screen, animated open and closed
  int popupType = kKeep;          // while it is open
  float timeScale = kKeepTime;    // set when it opens
  bool menuActive = false;        // opening it marks the flight controller's menu active
  int closedType = kKeep;         // popupType once it closes
  bool closesToSlowTime = false;  // closing it returns to slow time
};

const ScreenRow kScreens[] = {
    {.screen = Screen::Flight, .panel = &PopUpHandler::resume, .popupType = 0},
    // popupType stays 0 (flight): the back key pauses over the slow-time screen.
    {.screen = Screen::SlowTime, .panel = &PopUpHandler::slowTimeMenu},
    {.screen = Screen::Pause,
     .panel = &PopUpHandler::pauseMenu,
     .popupType = 2,
     .timeScale = 0,
     .menuActive = true,
     .closedType = 1,
     .closesToSlowTime = true},
    {.screen = Screen::KeepPlaying,
     .panel = &PopUpHandler::keepPlayingMenu,
     .popupType = 3,
     .timeScale = 1},
    {.screen = Screen::GameOver,
     .panel = &PopUpHandler::gameOverMenu,
     .popupType = 4,
     .timeScale = 1},
    // Over the pause screen: leave the run?
    {.screen = Screen::LeaveRun,
     .popUp = "PausePopUp/AnimationHolder/PopUpHolderConfirmationMessage/AnimationHolder",
     .popupType = 5,
     .closedType = 2},
    // Over the keep-playing screen: no video to watch.
    {.screen = Screen::NoVideo,
     .popUp = "KeepPlayingPopUp/AnimationHolder/PopUpHolderNoVideo/AnimationHolder",
     .popupType = 6,
     .closedType = 3},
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
  if (row.closesToSlowTime) {
    if (Interface* ui = Interface::Instance())
      ui->SetPace(true);
    else
      kp::Time::setTimeScale(0.1f);
  }
  if (row.closedType != kKeep) popupType = row.closedType;
  if (row.popUp) {
    if (Sound()) Sound()->Play_ButtonClick();
    popups::PlayState(GetObject(), row.popUp, "ConfirmationMessageClose");
  }
}

bool PopUpHandler::PauseScreenOpen() const { return pauseMenu && pauseMenu->IsOpen(); }

// ------------------------------------------------------------------ pause and slow time

void PopUpHandler::ShowPauseScreen() {
  // One pause at a time: this screen takes the place of the pause button's panel.
  if (Interface* ui = Interface::Instance()) ui->ClosePausePanel();
  Open(Screen::Pause);
}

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
  // The run takes off at full speed, even after a pause before the take-off.
  if (Interface* ui = Interface::Instance()) ui->SetPace(false);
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
