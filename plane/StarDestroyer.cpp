/*
 * Removes a star that drops out of view far behind the camera, and pulls one touched by the magnet
 * toward it. Awake fills in missing mover and camera references; a trigger contact then sets
 * dragging and starts a routine that moves the mover once per frame. Removal acts on the object
 * two levels up, so the whole star goes.
 */
#include "plane/StarDestroyer.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

KP_REGISTER(StarDestroyer) {
  t.Field("mainCameraPosition", &StarDestroyer::mainCameraPosition);
  t.Field("dragging", &StarDestroyer::dragging);
  t.Field("parentPosition", &StarDestroyer::parentPosition);
  t.Op("MagnetDrag", &StarDestroyer::MagnetDrag);
}

void StarDestroyer::Awake() {
  if (!parentPosition) parentPosition = GetObject()->Parent();
  if (!mainCameraPosition)
    if (kp::Camera* main = kp::Camera::Main()) mainCameraPosition = main->GetObject();
}

void StarDestroyer::OnBecameInvisible() {
  kp::Object* mover = GetObject()->Parent();
  kp::Object* star = mover ? mover->Parent() : nullptr;
  if (!star || star->IsDestroyed()) return;
  // A star made before the camera was there looks for it now.
  if (!mainCameraPosition)
    if (kp::Camera* main = kp::Camera::Main()) mainCameraPosition = main->GetObject();
  if (!mainCameraPosition) return;
  // With the camera at y 100, a star at 87 goes and one at exactly 88 stays.
  if (LeftBehind(transform().Position().y, mainCameraPosition->transform.Position().y))
    kp::Engine::Current().Destroy(star);
}

void StarDestroyer::OnTriggerEnter2D(kp::Collider2D& other) {
  if (other.object().tag != "Magnet") return;
  // Stored even during a pull, so the running routine heads for the field touched last.
  magnet_ = &other.object();
  // One pull at a time: touching the field again does not pull twice as fast.
  if (dragging) return;
  dragging = true;
  StartRoutine("MagnetDrag", MagnetDrag());
}

float StarDestroyer::DragStep() const { return kp::Time::deltaTime() * kDragSpeed; }

kp::Routine StarDestroyer::MagnetDrag() {
  while (dragging) {
    if (!parentPosition || !magnet_) co_return;
    kp::Transform& mover = parentPosition->transform;
    kp::Vec3 at = mover.Position(), plane = magnet_->transform.Position();
    // Only x and y approach the magnet; the star keeps its own depth.
    mover.SetPosition(kp::Vec3::MoveTowards(at, {plane.x, plane.y, at.z}, DragStep()));
    co_await kp::NextFrame();
  }
}
