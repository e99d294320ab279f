/*
 * Makes the tutorial plane and runs its ending. Start builds the plane before the base start step,
 * PlaneRules switches off parts of the base behaviour, and AfterDeath restores the pace and starts
 * the LoadComic routine.
 */
#include "tutorial/Tut_KobbinPlane.h"

#include "menus/PopUpParts.h"
#include "plane/Interface.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "shell/SoundManager.h"

KP_REGISTER(Tut_KobbinPlane) {
  t.Base<KobbinPlane>();
  t.NeedsScene("ComicScene");
  t.NeedsClip("GUICamera/LoadingHolder 1/[0]", "LoadingArrival2New");
  t.Op("LoadComic", &Tut_KobbinPlane::LoadComic);
}

void Tut_KobbinPlane::Start() {
  // Awake is empty in this class, so the plane has to be made here, before the base Start works on
  // it.
  Create();
  KobbinPlane::Start();
}

KobbinPlane::Rules Tut_KobbinPlane::PlaneRules() const {
  return {.labelsSlowTimeStage = false,
          .clearsCollectables = false,
          .showsVisibleDamage = false,
          .computesMaceDamage = false,
          .dropIntervalByProgress = false,
          .handlesHazardTags = false,
          .fixedRamDamage = kRamDamage,
          .secretWeaponDamage = kSecretWeaponDamage};
}

// No second chance and no game over: full speed again, the boss quiet, then the comic.
void Tut_KobbinPlane::AfterDeath() {
  kp::Time::setTimeScale(1);
  if (Interface* ui = Peer<Interface>()) ui->SetPace(false);
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->Stop_BossMusic();
    sound->Stop_BossPlaneMovement();
  }
  StartRoutine("LoadComic", LoadComic());
}

// The comic loads 7 seconds into the routine: 5 before the curtain, then 2 while it closes.
kp::Routine Tut_KobbinPlane::LoadComic() {
  co_await kp::Seconds(5.0f);
  Run().dialogKobbin.kobbinCanSpeak = true;
  // Set again because the scale may have changed during the 5 second wait.
  kp::Time::setTimeScale(1);
  if (auto* shape = GetObject()->Get<kp::Collider2D>()) shape->SetEnabled(false);
  popups::PlayLoadingCurtain(Peer<PlaneManager>());
  co_await kp::Seconds(2.0f);
  kp::Engine::Current().LoadScene("ComicScene");
}
