#include "tutorial/Tut_PlaneManager.h"

#include "plane/GameManager.h"
#include "plane/Interface.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Time.h"

// No ForceGameActive or ResetCoordinates here.
KP_REGISTER(Tut_PlaneManager) {
  PlaneManager::DescribeShared(t);
  // Its guns ignore the upgrade levels: the tutorial's own pools, always at the top tier.
  t.NeedsTemplate("TutorialBullets/Tutorial{,Wing,Side}BulletPool10");
  t.NeedsChild("[0]/Elipse");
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
