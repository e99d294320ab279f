#include "tutorial/Tut_PlaneManager.h"

#include "menus/PopUpHandler.h"
#include "plane/GameManager.h"
#include "plane/Interface.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

// No ForceGameActive or ResetCoordinates here.
KP_REGISTER(Tut_PlaneManager) {
  PlaneManager::DescribeShared(t);
  // Its guns ignore the upgrade levels: the tutorial's own pools, always at the top tier.
  t.NeedsTemplate("TutorialBullets/Tutorial{,Wing,Side}BulletPool10");
  t.NeedsChild("[0]/Elipse");
  t.NeedsObject("Arrow");
  t.NeedsObject("Tutorial");
}

void Tut_PlaneManager::OnBossSceneTouch() {
  kp::Time::setTimeScale(5);
  if (GameManager* rig = Peer<GameManager>()) rig->speed /= 5;
  if (kp::Object* body = BodyHolder())
    if (kp::Object* elipse = body->Find("Elipse"))
      if (auto* anim = elipse->Get<kp::Animation>())
        if (auto* state = anim->State("KobbinPlaneElipseRotationAnimation")) state->speed = 0.2f;
}

void Tut_PlaneManager::RestoreTimeScale() {
  if (Interface* ui = Peer<Interface>()) ui->StartRoutine("NormalTime", ui->NormalTime());
}

// The lesson that forces a super weapon holds the plane where it is.
bool Tut_PlaneManager::SteeringAllowed() const {
  return Run().tutorialEvents.expectingRelease != 2;
}

// The finger lifted as the lesson asked: the weapons open and the script goes on.
bool Tut_PlaneManager::OnFingerLifted() {
  TutorialEventsState& lesson = Run().tutorialEvents;
  if (lesson.expectingRelease != 1) return false;
  Run().planeManager.pressedAndHold = false;
  if (auto* popups = Peer<PopUpHandler>()) popups->ShowSlowTimeScreen();
  lesson.releasedFinger = true;
  if (kp::Object* script = kp::Engine::Current().Find("Tutorial"))
    script->SendMessage("ForceClickedYES");
  return true;
}

void Tut_PlaneManager::OnStartCircleTapped() {
  Run().tutorialEvents.timeCountStarted = true;
  if (kp::Object* arrow = kp::Engine::Current().Find("Arrow")) arrow->SetActive(false);
}
