#pragma once
// What a boss's main gun fires: the regular shell on its trajectory and the boss's particular
// attack (waves of bullets, rockets, four lasers, a tesla field, bombs, blades, lasers that turn
// back), chosen by the boss's level and, from stage 10 on, at random. The main gun decides when;
// this decides what, how long and how hard. On the main gun's own object.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"

class MainGunFireEvent : public kp::Component {
  KP_COMPONENT(MainGunFireEvent)
  std::string mainGunWeapon;       // stored template: the regular shell
  float speed = 1;                 // the shell's trajectory clip speed
  bool dontFire = false;           // the next regular attack is skipped (and the flag cleared)
  kp::Ptr<kp::Object> gun;         // the last particular weapon made
  kp::Ptr<kp::Object> gunRegular;  // the last shell made
  int numberOfAttacks = 1;
  int numberOfAttacksUnique = 1;
  std::string uniqueWeapon;  // stored template; its name says its kind
  int bossLevel = 1;         // written by the main gun before every particular attack
  int lasers = 0;            // 0 none out, 1 out, 2 switched off because the gun fell
  int regularDamage = 0;     // written by the main gun
  int uniqueDamage = 0;
  bool stopRotate = false;
  int laserRotationAngle = 45;  // degrees a second; the sign turns it
  bool thirdWaveEnabled = false;

  void Fire();
  kp::Routine FireAll();
  kp::Routine FireUnique();
  void UniqueFire();
  void SetDamage();
  void TurnOffLasers();
  void DisableUniqueWeapon();
};
