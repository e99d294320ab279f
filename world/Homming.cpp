/*
 * Flies a rocket by turning it first and then moving it, each frame, so the step already follows
 * the new heading. The target is fixed in Awake unless it was set beforehand; without one the
 * rocket flies straight on. Self-destruction is a separate routine that runs beside the steering
 * and can be stopped by name.
 */
#include "world/Homming.h"

#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "shell/SoundManager.h"
#include "world/TargetPlane.h"

KP_REGISTER(Homming) {
  t.NeedsObject("KobbinPlaneGameplayHOLDER");
  t.Field("Target", &Homming::Target);
  t.CheckedField("speedOfRotation", &Homming::speedOfRotation,
                 [](const float& s) -> std::string { return s >= 0 ? "" : "must be 0 or more"; });
  t.Field("speed", &Homming::speed);
  t.Op("Aim", &Homming::Aim);
  t.Op("AutoDestruct", &Homming::AutoDestruct);
  t.Op("AvoidAutoDestruction", &Homming::AvoidAutoDestruction);
  t.Op("HommingRocketHelicopterPosition", &Homming::HommingRocketHelicopterPosition);
}

void Homming::Awake() {
  if (!Target) Target = kp::Engine::Current().FindPath("KobbinPlaneGameplayHOLDER");
}

void Homming::Update() {
  Aim();
  transform().Translate(kp::Vec3{0, -1, 0} * (speed * kp::Time::deltaTime()));
}

void Homming::Aim() {
  if (!Target) return;
  kp::Vec3 d = Target->transform.Position() - transform().Position();
  kp::Transform& own = transform();
  // The limit is applied per call, with no frame time in it: at 3 degrees a quarter turn takes 30
  // calls.
  own.localRotation =
      kp::Quat::RotateTowards(own.localRotation, TargetPlane::Aim(d.x, d.y), speedOfRotation);
}

kp::Routine Homming::AutoDestruct() {
  co_await kp::Seconds(kAutoDestructAfter);
  if (auto* anim = object().GetInParent<kp::Animation>()) anim->Play("Death");
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_EnemyPlaneExplode();
  // The rocket goes on turning and flying for this long after "Death" has started.
  co_await kp::Seconds(kStopSteeringAfter);
  SetEnabled(false);
}

void Homming::AvoidAutoDestruction() { StopRoutine("AutoDestruct"); }

void Homming::HommingRocketHelicopterPosition() {
  kp::Object* parent = object().Parent();
  kp::Object* grandparent = parent ? parent->Parent() : nullptr;
  // Needs two levels above the rocket's holder; with fewer, nothing moves.
  if (!grandparent) return;
  for (int i = 0; i < 4 && i < grandparent->ChildCount(); ++i)
    if (grandparent->Child(i)->ActiveSelf()) parent->transform.localPosition = {};
}
