// Leaving the run: back to the main scene, or a fresh run from stage 1, each behind the
// loading curtain.

#include "menus/PopUpHandler.h"
#include "menus/PopUpParts.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "shell/MainScene.h"
#include "shell/NewRun.h"
#include "shell/SoundManager.h"

using popups::PlayLoadingCurtain;
using popups::Sound;

namespace {

void StopBossMovementSounds() {
  if (SoundManager* s = Sound()) {
    s->Stop_BossPlaneMovement();
    s->Stop_BossShipMovement();
    s->Stop_BossTankMovement();
  }
}

}  // namespace

void PopUpHandler::StopRunSounds() {
  if (SoundManager* s = Sound()) {
    s->Stop_GameplayMusic();
    s->Stop_BossMusic();
  }
  StopBossMovementSounds();
}

// One way out of a run: a second leave or restart while the curtain closes is not started.
bool PopUpHandler::StartLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void PopUpHandler::LoadMainScene() {
  if (!StartLeaving()) return;
  kp::Time::setTimeScale(1);
  StopRunSounds();
  StartRoutine("LoadMain", LoadMain());
}

kp::Routine PopUpHandler::LoadMain() {
  kp::Time::setTimeScale(1);
  if (PlaneManager* plane = Peer<PlaneManager>())
    if (auto* shape = plane->GetObject()->Get<kp::Collider2D>()) shape->SetEnabled(false);
  PlayLoadingCurtain(Peer<PlaneManager>());
  co_await kp::Seconds(2.0f);
  shell::LoadMainScene();
  StopBossMovementSounds();
  Run().popUpHandler.popupType = 5;
}

void PopUpHandler::RestartGame() {
  if (StartLeaving()) StartRoutine("Restart", Restart());
}

kp::Routine PopUpHandler::Restart() {
  PlayLoadingCurtain(Peer<PlaneManager>());
  SetUpFirstStageRun(Run());
  co_await kp::Seconds(2.0f);
  kp::Engine::Current().LoadScene("Woods");
  StopBossMovementSounds();
  // The new run waits on its start circle, as after any scene load.
  Run().popUpHandler.popupType = 5;
}
