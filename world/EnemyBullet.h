#pragma once
// A bullet of the scene's shared enemy pool ("EnemyBulletPool", whose children the bullets are).
// It rests at its pool until a shooter claims it (writes its damage and launch point and sets
// `initialized`); at its own next frame it launches from there, straight down or aimed at where
// the plane is, and flies until it leaves the view or hits the plane ("ResetBullet"), then rests
// again at the pool. Its shapes are off while it rests.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"

namespace kp {
class Camera;
}

class EnemyBullet : public kp::Component, public RunMember {
  KP_COMPONENT(EnemyBullet)
  bool available = true;     // resting in the pool
  bool initialized = false;  // claimed by a shooter: launches at its next frame
  int speed = 12;            // world units a second
  bool FireStraight = true;  // straight down; otherwise at the plane
  kp::Vec3 enemyPosition;    // launch point, written by the shooter
  kp::Vec3 targetPosition;   // aim point at launch
  kp::Vec3 directionVector;  // flight direction of an aimed bullet
  float distance = 0;        // scale the direction was stored with

  // A bullet in flight this far from the middle of the view, across or along, is lost to it
  // (launched where it is never seen): it rests again.
  static constexpr float kLostDistance = 40;

  void Awake() override;
  void Update() override;
  void OnBecameInvisible() override;
  // Back to rest at the pool; a resting bullet stays as it is.
  void ResetBullet();

 protected:
  // An aimed bullet's aim: the point it aims at, beside the plane, and whether the direction is
  // then scaled by the distance between the two points seen from the origin.
  virtual kp::Vec3 AimOffset() const;
  virtual bool ScalesAimByDistance() const { return true; }

 private:
  void Launch();
  void Aim();
  void SetShapesOn(bool on);
  bool Lost();
  kp::Ptr<kp::Camera> camera_;
};
