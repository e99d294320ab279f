#pragma once
// A boss turret's bullet: fired from the barrel toward where the player is, at the run's turret
// bullet speed (faster when it has to climb: 3 more, 6 more on every third stage); it keeps its
// course and, once it leaves the view in any direction, goes back to its turret's keeping.
// `ShipTurretBullet` is the same bullet at a speed of its own that nothing changes.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "shell/RunMember.h"

class SmallWingTurretBullet : public kp::Component, public RunMember {
  KP_COMPONENT(SmallWingTurretBullet)

  bool available = true;  // kept, not flying
  bool initialized = false;
  kp::Vec3 direction;  // per second, at speed 1
  int damage = 0;
  kp::Ptr<kp::Object> mainCameraPosition;  // the main camera
  float distance = 0;                      // from the aim point at launch
  kp::Vec3 targetPosition;                 // the aim point: the player, 15 units behind
  float actualSpeed = 0;

  // The speed added to a bullet that climbs toward the player, by stage.
  static float ClimbBonus(int stage) { return stage % 3 == 0 ? 6.0f : 3.0f; }

  void Awake() override;
  void OnBecameInvisible() override;
  void FireBullet();
  void DisableBullet() {}
  // Back to its turret's keeping: inactive and available.
  void ResetBullet();
  kp::Routine Fly();

  // The course from `from` to `target` across the view: a unit direction in x and y, so the
  // bullet flies at its speed; with nowhere to go across the view it falls straight down.
  // `distance` is the distance to the mark.
  static kp::Vec3 Course(kp::Vec3 from, kp::Vec3 target, float& distance);

 protected:
  // Its speed when the mark is above it (`climbing`) or not.
  virtual float SpeedFor(bool climbing) const;
};

class ShipTurretBullet : public SmallWingTurretBullet {
  KP_COMPONENT(ShipTurretBullet)
  static constexpr float kSpeed = 5;

 protected:
  float SpeedFor(bool /*climbing*/) const override { return kSpeed; }
};
