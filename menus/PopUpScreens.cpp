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

constexpr int kAsIs = -1;  // popupType or time scale left as it is

struct ScreenRow {
  Screen screen;
  kp::Ptr<Menu> PopUpHandler::*panel;  // a whole screen, switched by the menu manager
  const char* popUp;                   // or a small pop-up over a screen, animated open and closed
  int popupType;                       // while it is open
  float timeScale;                     // set when it opens
  bool menuActive;                     // opening it marks the flight controller's menu active
  int closedType;                      // popupType once it closes
  bool closesToSlowTime;               // closing it returns to slow time, which a touch ends
  const char* under;  // a pop-up's screen part, whose buttons wait while it is open
};

// "Leave the run?" over the pause screen; "no video" over the keep-playing screen.
const char* const kLeaveRun =
    "PausePopUp/AnimationHolder/PopUpHolderConfirmationMessage/AnimationHolder";
const char* const kNoVideo = "KeepPlayingPopUp/AnimationHolder/PopUpHolderNoVideo/AnimationHolder";
const char* const kPausePanel = "PausePopUp/Panel";
const char* const kKeepPlayingPanel = "KeepPlayingPopUp/AnimationHolder/PopUpHolder";

using enum PopUpHandler::Screen;

// The slow-time screen keeps popupType 0 (flight), so the back key pauses over it.
// clang-format off
const ScreenRow kScreens[] = {
  // screen     panel                           pop-up     type   time   menu   closed slow time under
  {Flight,      &PopUpHandler::resume,          nullptr,   0,     kAsIs, false, kAsIs, false, nullptr},
  {SlowTime,    &PopUpHandler::slowTimeMenu,    nullptr,   kAsIs, kAsIs, false, kAsIs, false, nullptr},
  {Pause,       &PopUpHandler::pauseMenu,       nullptr,   2,     0,     true,  1,     true,  nullptr},
  {KeepPlaying, &PopUpHandler::keepPlayingMenu, nullptr,   3,     1,     false, kAsIs, false, nullptr},
  {GameOver,    &PopUpHandler::gameOverMenu,    nullptr,   4,     1,     false, kAsIs, false, nullptr},
  {LeaveRun,    nullptr,                        kLeaveRun, 5,     kAsIs, false, 2,     false, kPausePanel},
  {NoVideo,     nullptr,                        kNoVideo,  6,     kAsIs, false, 3,     false, kKeepPlayingPanel},
};
// clang-format on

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
  if (row.timeScale != kAsIs) kp::Time::setTimeScale(row.timeScale);
  if (row.menuActive)
    if (PlaneManager* plane = Peer<PlaneManager>()) plane->menuIsActive = true;
  if (row.panel) Show(this->*row.panel);
  if (row.popUp) {
    if (Sound()) Sound()->Play_ButtonClick();
    popups::PlayState(GetObject(), row.popUp, "ConfirmationMessageShow");
  }
  if (row.under) popups::SetAnswering(GetObject()->Find(row.under), false);
  if (row.popupType != kAsIs) Run().popUpHandler.popupType = row.popupType;
}

void PopUpHandler::Close(Screen screen) {
  const ScreenRow& row = Row(screen);
  if (row.closesToSlowTime) {
    if (Interface* ui = Peer<Interface>())
      ui->SetPace(true);
    else
      kp::Time::setTimeScale(0.1f);
  }
  if (row.closedType != kAsIs) Run().popUpHandler.popupType = row.closedType;
  if (row.popUp) {
    if (Sound()) Sound()->Play_ButtonClick();
    popups::PlayState(GetObject(), row.popUp, "ConfirmationMessageClose");
  }
  if (row.under) popups::SetAnswering(GetObject()->Find(row.under), true);
}

bool PopUpHandler::PauseScreenOpen() const { return pauseMenu && pauseMenu->IsOpen(); }

// ------------------------------------------------------------------ pause and slow time

void PopUpHandler::ShowPauseScreen() {
  // One pause at a time: this screen takes the place of the pause button's panel.
  if (Interface* ui = Peer<Interface>()) ui->ClosePausePanel();
  Open(Screen::Pause);
}

// While the pause button's panel is up, the slow-time screen's texts and buttons are put away, so
// that only the panel's hint shows and no shop button answers under it; the screen itself stays
// open, so that un-pausing still returns to slow time.
void PopUpHandler::LateUpdate() {
  Interface* ui = Peer<Interface>();
  bool up = ui && ui->PausedByButton();
  if (up == slowTimeHidden_ || !slowTimeMenu) return;
  slowTimeHidden_ = up;
  kp::Object* screen = slowTimeMenu->GetObject();
  if (up) {
    for (int i = 0; i < screen->ChildCount(); ++i)
      if (kp::Object* part = screen->Child(i); part->ActiveSelf()) {
        part->SetActive(false);
        hiddenForPause_.emplace_back(part);
      }
    return;
  }
  for (auto& part : hiddenForPause_)
    if (part) part->SetActive(true);
  hiddenForPause_.clear();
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
  if (Run().kobbinPlane.health < 1 && DownPlaneEndsRun()) {
    ShowGameOverScreen();
    return;
  }
  Open(Screen::SlowTime);
  UpdateStateOfWeaponsAndStars();
  UpdateStateOfBuyShopButtons();
  UpdateStateOfUseShopButtons();
}

// ------------------------------------------------------------------ the flight overlay

void PopUpHandler::ResumeGame() {
  if (MayResume()) StartRoutine("Resume", Resume());
}

kp::Routine PopUpHandler::Resume() {
  if (PlaneManager* plane = Peer<PlaneManager>()) plane->menuIsActive = false;
  if (Run().popUpHandler.gameStarted) co_return;
  Run().popUpHandler.gameStarted = true;
  // The run takes off at full speed, even after a pause before the take-off.
  if (Interface* ui = Peer<Interface>()) ui->SetPace(false);
  Show(resume);
  co_await kp::Seconds(0.5f);
  ShowWeaponHeader(true);
  Run().popUpHandler.popupType = 0;
}

void PopUpHandler::ShowMenu() { Open(Screen::Flight); }

// ------------------------------------------------------------------ second chance and game over

void PopUpHandler::ShowKeepPlayingScreen() {
  Open(Screen::KeepPlaying);
  SetText(TextOf("CurrentStarsTextKeep"), Run().kobbinPlane.stars);
  SetText(TextOf("StarsNumberTextKeepPlaying"), CalculateStarsForKeepPlaying());
}

void PopUpHandler::ShowGameOverScreen() {
  StopRunSounds();
  Open(Screen::GameOver);
  if (Run().kobbinPlane.highScore > Run().kobbinPlane.score) {
    if (kp::Object* stamp = Named("HighScoreStamp")) stamp->SetActive(false);
    profile::SavePlanePurse(Run().kobbinPlane);
  } else {
    Run().kobbinPlane.highScore = Run().kobbinPlane.score;
    profile::SavePlanePurse(Run().kobbinPlane);
    if (kp::Object* h = kp::Engine::Current().Find("HighScoreHolder"))
      if (kp::Object* holder = h->Find("AnimationHolder"))
        if (auto* a = holder->Get<kp::Animation>()) a->Play();
  }
  SetText(TextOf("GameOverScoreText"), Run().kobbinPlane.score);
  if (Sound()) Sound()->Play_GameOver();
}

void PopUpHandler::ShowNoVideoAvailablePopUp() {
  if (videoReady) Open(Screen::NoVideo);
}

void PopUpHandler::CloseNoVideoAvailablePopUp() { Close(Screen::NoVideo); }

void PopUpHandler::OpenConfirmationMessagePopup() { Open(Screen::LeaveRun); }

void PopUpHandler::CloseConfirmationMessagePopup() { Close(Screen::LeaveRun); }
