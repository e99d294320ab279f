#pragma once
// One gun group of the plane; the main, wing and side guns are three of these. A gun fires
// from a pool: a template copy whose children are pooled bullets (PoolBullet), taken in turn.

#include "platform/engine/Object.h"
#include "platform/engine/Ptr.h"
#include "profile/PlaneStats.h"

class PlaneManager;
class SoundManager;

struct Gun {
  float fireRate = 0.425f;           // seconds between shots, before the level's cut
  float fireRateCounter = 0;         // time since the last shot
  kp::Ptr<kp::Object> bulletPool;    // none while the gun is not owned
  int bulletIndex = 0;               // next pool child to fire
  kp::Ptr<kp::Object> firePosition;  // the muzzle marker
  kp::Ptr<kp::Object> activeGuns;    // the gun set shown on the plane
  bool loud = false;                 // a shot sounds and flashes the gun set (the main gun)

  // For a gun the levels own: makes its pool (its bullets fly for `owner`), shows its set
  // under `body` and takes the level's cut off the rate.
  void SetUp(PlaneManager& owner, kp::Object* body, const profile::GunSet& set);
  // Fires once the counter has gathered the rate, then counts again from zero; `dt` is scaled
  // time, so slow time slows the guns too.
  void Cadence(float dt, SoundManager* sound);
  // Launches the pool's next bullet when it is parked; one still in flight loses that shot.
  void Fire(SoundManager* sound);
};
