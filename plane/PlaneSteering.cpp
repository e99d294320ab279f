// The flight controller's steering: the play area, the two steering modes, banking and the
// camera's sideways pan.
#include "plane/GameManager.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

using kp::Vec3;

// The corners move with the camera rig: found once, read every frame.
void PlaneManager::ReadBounds() {
  if (!boundUpLeft && !boundDownRight) {
    kp::Object* bounds = kp::Engine::Current().Find("Bounds");
    if (!bounds) return;
    boundUpLeft = bounds->Find("BoundUpLeft");
    boundDownRight = bounds->Find("BoundDownRight");
  }
  if (kp::Object* ul = boundUpLeft.Get()) {
    Vec3 p = ul->transform.Position();
    boundLeft = p.x, boundUp = p.y;
  }
  if (kp::Object* dr = boundDownRight.Get()) {
    Vec3 p = dr->transform.Position();
    boundRight = p.x, boundDown = p.y;
  }
}

// The camera's and the plane's sideways ranges, from the bounds and the main camera.
void PlaneManager::MeasurePlayArea() {
  kp::Camera* main = kp::Camera::Main();
  if (!main) return;
  firstQuarter = main->ViewportToWorldPoint({0.25f, 0.25f, 0.25f}).x;
  thirdQuarter = main->ViewportToWorldPoint({0.75f, 0.75f, 0.75f}).x;
  float halfWidth = main->orthographicSize * main->Aspect();
  cameraMin = boundLeft + halfWidth;
  cameraMax = boundRight - halfWidth;
  planeBoundsLeft = boundLeft + 4 * main->Aspect();
  planeBoundsRight = boundRight - 4 * main->Aspect();
}

Vec3 PlaneManager::PointerWorld() const {
  kp::Vec2 p = kp::Input::PointerPosition();
  kp::Camera* main = kp::Camera::Main();
  return main ? main->ScreenToWorldPoint({p.x, p.y, 0}) : Vec3{p.x, p.y, 0};
}

void PlaneManager::SetTouchStartToPointer() {
  kp::Vec2 p = kp::Input::PointerPosition();
  startX = endX = p.x;
  startY = endY = p.y;
}

// Finger mode works in world units, parallel mode in screen pixels.
void PlaneManager::RecordTouchStart() {
  if (Run().planeManager.controlType == 1) {
    Vec3 w = PointerWorld();
    startX = endX = w.x;
    startY = endY = w.y;
  } else {
    SetTouchStartToPointer();
  }
}

bool PlaneManager::Steers() const {
  return kp::Input::GetPointer() && normalTime && SteeringAllowed();
}

void PlaneManager::HandleTouchHeld() {
  kp::Object* root = GetObject();
  Vec3 pos = root->transform.Position();
  float dt = kp::Time::deltaTime();
  if (Run().planeManager.controlType == 1) {
    // The plane follows the finger, 4.75 units ahead of it.
    Vec3 w = PointerWorld();
    endX = w.x;
    endY = w.y;
    offsetX = endX - startX;
    offsetY = endY - startY;
    Vec3 target{kp::math::Clamp(endX, planeBoundsLeft, planeBoundsRight),
                kp::math::Clamp(endY + 4.75f, boundDown, boundUp), pos.z};
    Vec3 next = Vec3::Lerp(pos, target, 8 * dt);
    next.z = pos.z;
    root->transform.SetPosition(next);
    previousEndX = next.x;
  } else {
    // The plane moves as far as the finger does.
    kp::Vec2 p = kp::Input::PointerPosition();
    endX = p.x;
    endY = p.y;
    float h = static_cast<float>(kp::Screen::height());
    offsetX = (endX - startX) / h * 45;
    offsetY = (endY - startY) / h * 45;
    float x = kp::math::Clamp(kp::math::Lerp(pos.x, pos.x + offsetX, 0.97f), planeBoundsLeft,
                              planeBoundsRight);
    float y = kp::math::Clamp(pos.y + offsetY, boundDown, boundUp);
    root->transform.SetPosition({x, y, pos.z});
  }
  Bank();
  startX = endX;
  startY = endY;
  previousEndX = endX;
}

// The sprite leans into the sideways motion, at most 35 degrees either way.
void PlaneManager::Bank() {
  if (!planeChild) return;
  kp::Transform& t = planeChild->transform;
  t.localRotation = kp::Quat::Slerp(t.localRotation, kp::Quat::Euler(0, offsetX * -45, 0), 0.5f);
  Vec3 e = t.LocalEulerAngles();
  if (e.y > 35 && e.y < 180)
    t.SetLocalEulerAngles({e.x, 35, e.z});
  else if (e.y > 180 && e.y < 325)
    t.SetLocalEulerAngles({e.x, 325, e.z});
}

// Half-way back to level flight.
void PlaneManager::LevelOff() {
  if (planeChild && planeChild->transform.LocalEulerAngles().y != 0)
    planeChild->transform.localRotation =
        kp::Quat::Slerp(planeChild->transform.localRotation, kp::Quat{}, 0.5f);
}

// After every update of the frame the camera rig pans after the plane.
void PlaneManager::LateUpdate() {
  // While it is not steered, the plane climbs with the rig and so keeps its place in the view.
  if (gameActive && Run().gameManager.canMove && !Steers())
    if (GameManager* world = Peer<GameManager>())
      transform().Translate({0, world->speed * kp::Time::deltaTime(), 0}, kp::Space::World);
  float delta = 0;
  bool pan = false;
  if (offsetX != 0) {
    delta = offsetX * 5.2f;
    pan = true;
  } else if (Run().planeManager.controlType == 1 && endX - previousEndX != 0) {
    delta = (endX - previousEndX) / -1.5f;
    pan = true;
  }
  if (!pan || !cameraParent) return;
  Vec3 p = cameraParent->transform.Position();
  float x = kp::math::Clamp(kp::math::Lerp(p.x, p.x + delta, 3 * kp::Time::deltaTime()), cameraMin,
                            cameraMax);
  cameraParent->transform.SetPosition({x, p.y, p.z});
}
