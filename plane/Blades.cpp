/*
 * Runs the weapon as two chained routines: the extending one sets rotationActive and starts the
 * retracting one, which waits out the spin, clears the flag and brings the blades home. Update
 * looks at that flag alone to decide whether to turn the object. Activate is the entry point and
 * also the restart.
 */
#include "plane/Blades.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/engine/Time.h"

KP_REGISTER(Blades) {
  t.Field("speedOfRotation", &Blades::speedOfRotation);
  t.Field("speedRotationOfBlades", &Blades::speedRotationOfBlades);
  t.Field("diameterOfRotation", &Blades::diameterOfRotation);
  t.Field("rotationActive", &Blades::rotationActive);
  t.Field("speed", &Blades::speed);
  t.Field("startTime", &Blades::startTime);
  t.CheckedField("duration", &Blades::duration,
                 [](float d) { return d > 0 ? "" : "must be above 0"; });
  t.NeedsChild("[{0..3}]");
  t.Op("Activate", &Blades::Activate);
  t.Op("SetStartPositionsOfBlades", &Blades::SetStartPositionsOfBlades);
  t.Op("DeactivateBlades", &Blades::DeactivateBlades);
}

void Blades::Awake() { NumberOfChildren = GetObject()->ChildCount(); }

kp::Vec3 Blades::ExtendedPosition(int i) const {
  const float d = diameterOfRotation;
  const kp::Vec3 places[kBladeCount] = {{-d, 0, 0}, {0, d, 0}, {d, 0, 0}, {0, -d, 0}};
  return places[i];
}

float Blades::SpinSeconds() const {
  const auto* tables = Run().kobbinPlane.tables;
  return tables ? tables->bladesDuration : 7.0f;
}

void Blades::MoveBlades(float t, bool out) {
  // ExtendedPosition has just four places, so further children are not moved, though PlayChildren
  // still reaches them.
  int n = std::min(kBladeCount, GetObject()->ChildCount());
  for (int i = 0; i < n; ++i) {
    kp::Vec3& at = GetObject()->Child(i)->transform.localPosition;
    // Each step starts from the blade's current place, so the motion compounds: from 0 toward 10,
    // a factor of 0.5 applied twice gives 5, then 7.5.
    at = kp::Vec3::Lerp(at, out ? ExtendedPosition(i) : kp::Vec3{}, t);
  }
}

void Blades::PlayChildren(bool play) {
  for (int i = 0; i < GetObject()->ChildCount(); ++i)
    if (auto* a = GetObject()->Child(i)->Get<kp::Animation>()) {
      if (play)
        a->Play();
      else
        a->Stop();
    }
}

void Blades::Activate() {
  // A weapon hidden while it spun starts again from extending.
  rotationActive = false;
  // Both routines must stop, or a leftover retraction would pull against the new extension.
  StopRoutine("DeactivateBlades");
  StopRoutine("SetStartPositionsOfBlades");
  StartRoutine("SetStartPositionsOfBlades", SetStartPositionsOfBlades());
}

kp::Routine Blades::SetStartPositionsOfBlades() {
  for (float t = 0; t < duration; t += kp::Time::deltaTime()) {
    PlayChildren(true);
    MoveBlades(t / duration, true);
    co_await kp::NextFrame();
  }
  rotationActive = true;
  // Started under the name that Activate uses to cancel it.
  StartRoutine("DeactivateBlades", DeactivateBlades());
}

kp::Routine Blades::DeactivateBlades() {
  co_await kp::Seconds(SpinSeconds());
  rotationActive = false;
  for (float t = 0; t < duration; t += kp::Time::deltaTime()) {
    PlayChildren(false);
    MoveBlades(t / duration, false);
    co_await kp::NextFrame();
  }
}

void Blades::Update() {
  if (!rotationActive) return;
  // Turning about its own position leaves the weapon in place and carries the blades round: 180
  // degrees per second over a 0.02 s frame is 3.6 degrees.
  transform().RotateAround(transform().Position(), {0, 0, 1},
                           speedOfRotation * kp::Time::deltaTime());
}
