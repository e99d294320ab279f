#pragma once
// The shared receiver of named clip events: what an animated enemy's clips call to remove,
// hide or release its parts and to play or stop its sounds. ("own", "parent" and "child" are
// the object carrying the component.) The main menu's logo and the comic call it too.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace kp {
class AudioSource;
}

class LogoGlow : public kp::Component {
  KP_COMPONENT(LogoGlow)

  // --- removing, hiding and releasing (LogoGlow.cpp) ---
  void DestroyEnemy();          // destroys its own object
  void DestroyEnemyKamikaze();  // destroys the parent
  void DeactivateKamikaza();    // switches off the parent's homing
  void MineExplode();           // its own Animation plays "Death"
  // Stops the great-grandparent's sound, ends the beam on the player's plane and hides the
  // fifth child of its first child (the jet pack's flame) when there is one.
  void JetPackDeath();
  // The rocket at [0]/[0]/[0]/[3] is shown and flies on in the world, when its holder shows.
  void HommingParent();
  // "HommingMissile" under the first child is shown and flies on in the world, when the parent
  // shows; the own and the first child's turns are undone.
  void HommingParentHelicopter();
  // The bullet at [0]/[3] flies on in the world, when the first child shows.
  void LongBulletParent();

  // --- sounds (LogoGlowSounds.cpp) ---
  void Meteor();
  void MissileLaunch();
  void EnemyExplode();
  void GoblinLaugh();
  void BombCountdown();
  void BombLaunchMissiles();
  void BombBroken();
  void GoblinTesla();
  void GoblinMaceHit();
  void GoblinMaceSwinging();
  void GoblinJetpackTesla();
  void StopGoblinTesla();
  void StopGoblinMaceSwinging();
  void StopGoblinTesla_LeftScene();
  void StopBombBroken();
  void StopGoblinMaceSwinging_LeftScene();

  // --- the main menu's logo and the comic (LogoGlowScenes.cpp) ---
  void Glow();      // the logo's glow sound, then the effects are muted for the logo
  void OpenDoor();  // the mute ends; the hangar door opens with its sound
  // The clouds' sound, on a first launch (no "TutorialCompleted") or outside the main scene
  // on a checkpoint start.
  void Clouds();
  void StartComicMusic();
  void PlayBeepSound();
  void PlaySwoosh1();
  void PlaySwoosh2();
  void PlaySwoosh3();
  void PlaySwoosh4();
  void PlayClickToAnswer();
  // The comic's last event: it ends as a skip does, and the main scene opens.
  kp::Routine EndComic();

  // Plays (when not already playing) or stops an object's own audio source, if it has a clip
  // and sound is on.
  static void PlaySourceOf(kp::Object* o);
  static void StopSourceOf(kp::Object* o);
};
