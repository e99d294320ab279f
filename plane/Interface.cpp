#include "plane/Interface.h"

#include "plane/PlaneManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIRect.h"

KP_REGISTER(Interface) {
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

void Interface::PauseGame() {
  PlaneManager* plane = Peer<PlaneManager>();
  kp::Object* menu = GetObject()->Find("MenuHolder/Menu");
  if (kp::Time::timeScale() != 0) {
    kp::Time::setTimeScale(0);
    if (plane) plane->gameActive = false;
    if (menu)
      if (kp::Object* selection = menu->Find("ControlsSelection"))
        selection->transform.localPosition = {Run().planeManager.controlType == 1 ? -0.25f : 0.25f,
                                              0, -0.1f};
    if (menu)
      if (auto* a = menu->Get<kp::Animator>()) a->Play("PauseGame");
  } else {
    kp::Time::setTimeScale(SlowTimeScreenAlpha() == 0 ? 1.0f : 0.1f);
    if (plane) plane->gameActive = true;
    if (menu)
      if (auto* a = menu->Get<kp::Animator>()) a->Play("UnPauseGame");
  }
}
