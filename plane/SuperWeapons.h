#pragma once
// The four super weapons as one table: the object each one shows, how long it stays on, what
// it does to the guns and the camera, and its launch sound. The flight controller starts them
// from a used charge (StartLaser, ...) or a tap on their slow-time icon, and TurnOffWeapon ends
// the one that is on.

#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Ptr.h"
#include "profile/PlaneTables.h"

class PlaneManager;
class SoundManager;

struct SuperWeapon {
  const char* icon;                           // the icon whose tap starts it
  kp::Ptr<kp::Object> PlaneManager::*object;  // the weapon's scene object
  bool stopsGuns;                             // the guns rest while it is on
  bool atPlane;    // it goes off where the plane is and shakes the camera (the bomb)
  bool activates;  // it is asked to "Activate" (the blades)
  // Seconds until it is switched off, started by a used charge and by a tap on its icon.
  float (*seconds)(const profile::StatTables&);
  float (*tapSeconds)(const profile::StatTables&);
  void (SoundManager::*launchSound)();
};

enum SuperWeaponIndex { kLaser, kTesla, kBlades, kBomb, kSuperWeaponCount };

const SuperWeapon& SuperWeaponAt(SuperWeaponIndex i);
// The weapon whose icon is `name`, or null.
const SuperWeapon* SuperWeaponWithIcon(std::string_view name);
