#include "plane/Interface.h"

#include "menus/PopUpHandler.h"
#include "plane/GameManager.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIRect.h"
#include "world/LevelGenerator.h"

KP_REGISTER(Interface) {
  // What the code looks up by name (held to the content by the content check).
  t.NeedsChild("StartCircleHolder");
  t.NeedsChild("MenuHolder/Menu/ControlsSelection");
  t.NeedsChildClip("MenuHolder/Menu", "PauseGame");
  t.NeedsChildClip("MenuHolder/Menu", "UnPauseGame");
  t.Field("normalTime", &Interface::normalTime);
  t.Field("slowTimeScreen", &Interface::slowTimeScreen);
  t.Field("weaponLaser", &Interface::weaponLaser);
  t.Field("weaponTesla", &Interface::weaponTesla);
  t.Field("weaponBlades", &Interface::weaponBlades);
  t.Field("weaponBomb", &Interface::weaponBomb);
  t.Field("slowTimeScreenSprite", &Interface::slowTimeScreenSprite);
  t.Op("StartPlaying", &Interface::StartPlaying);
  t.Op("NormalTime", &Interface::NormalTime);
  t.Op("PauseGame", &Interface::PauseGame);
}

void Interface::Awake() {
  if (Run().levelGenerator.currentStage >= 2 && !Run().levelGenerator.checkpoint) {
    if (kp::Object* circle = GetObject()->Find("StartCircleHolder")) circle->SetActive(false);
    Invoke("StartPlaying", 1.5f);
  }
}

void Interface::StartPlaying() {
  if (PlaneManager* plane = Peer<PlaneManager>()) plane->StartPlaying();
}

kp::Routine Interface::NormalTime() {
  if (normalTime) kp::Time::setTimeScale(1);
  co_await kp::NextFrame();
}

// The slow-time screen is a panel: its sprite's alpha, or the alpha of its canvas group while
// it is shown.
float Interface::SlowTimeScreenAlpha() const {
  if (slowTimeScreenSprite && slowTimeScreenSprite->IsActiveAndEnabled())
    return slowTimeScreenSprite->color.a;
  if (slowTimeScreen && slowTimeScreen->ActiveInHierarchy()) {
    if (auto* group = slowTimeScreen->Get<kp::CanvasGroup>()) return group->alpha;
    return 1;
  }
  return 0;
}

void Interface::PlayPanel(const char* state) {
  if (kp::Object* menu = GetObject()->Find("MenuHolder/Menu"))
    if (auto* a = menu->Get<kp::Animator>()) a->Play(state);
}

void Interface::SetPace(bool slow) {
  kp::Time::setTimeScale(slow ? 0.1f : 1.0f);
  normalTime = !slow;
  if (PlaneManager* plane = Peer<PlaneManager>()) {
    plane->normalTime = !slow;
    plane->menuIsActive = false;
  }
}

void Interface::PauseGame() {
  // One pause at a time: over the pause screen the button resumes it, as its own button would.
  PopUpHandler* popups = Peer<PopUpHandler>();
  if (popups && popups->PauseScreenOpen()) {
    popups->ResumeGameFromPause();
    return;
  }
  // The second-chance and game-over screens wait on the clock: nothing to pause there.
  int open = Run().popUpHandler.popupType;
  if (open == 3 || open == 4 || open == 6) return;
  PlaneManager* plane = Peer<PlaneManager>();
  if (kp::Time::timeScale() != 0) {
    kp::Time::setTimeScale(0);
    if (plane) plane->gameActive = false;
    if (kp::Object* selection = GetObject()->Find("MenuHolder/Menu/ControlsSelection"))
      selection->transform.localPosition = {Run().planeManager.controlType == 1 ? -0.25f : 0.25f, 0,
                                            -0.1f};
    PlayPanel("PauseGame");
    pausedByButton_ = true;
  } else {
    // Back to slow time if its screen shows, else to full speed.
    SetPace(SlowTimeScreenAlpha() != 0);
    // Before the take-off tap there is nothing to control yet.
    if (plane) plane->gameActive = Run().gameManager.canMove;
    PlayPanel("UnPauseGame");
    pausedByButton_ = false;
  }
}

void Interface::ClosePausePanel() {
  if (!pausedByButton_) return;
  pausedByButton_ = false;
  if (PlaneManager* plane = Peer<PlaneManager>()) plane->gameActive = Run().gameManager.canMove;
  PlayPanel("UnPauseGame");
}
