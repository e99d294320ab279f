/*
 * Converts points between world, viewport and screen space, with the viewport as the middle step
 * in both directions, and keeps the camera listed in the render registry while it is enabled. The
 * conversions take only the position from the transform, so turning or scaling the camera's object
 * does not change them. Main() searches that same registry list, so a disabled camera is not
 * found.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace kp {

KP_REGISTER(Camera) {
  t.Field("orthographicSize", &Camera::orthographicSize);
  t.Field("depth", &Camera::depth);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("clearBackground", &Camera::clearBackground);
  t.Field("layers", &Camera::layers);
  t.Field("overlay", &Camera::overlay);
}

float Camera::Aspect() const {
  // A screen height of 0 counts as 1, so the division stays finite.
  return static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
}

bool Camera::Draws(const std::string& layer) const {
  if (layers.empty()) return layer != "UI";
  return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  Vec3 c = transform().Position();
  float halfW = orthographicSize * Aspect();
  // With orthographicSize 5, aspect 2 and the camera at x 0, halfW is 10, so world x 5 gives 5 /
  // 20 + 0.5 = 0.75. The result's z is the depth relative to the camera, which
  // ViewportToWorldPoint adds back.
  return {(w.x - c.x) / (2 * halfW) + 0.5f, (w.y - c.y) / (2 * orthographicSize) + 0.5f, w.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  Vec3 c = transform().Position();
  float halfW = orthographicSize * Aspect();
  return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * orthographicSize, c.z + v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()),
          s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()),
          v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  return ViewportToScreenPoint(WorldToViewportPoint(w));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
  Vec3 w = ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w, {0, 0, 1}};
}

Camera* Camera::Main() {
  for (Camera* c : RenderRegistry::Current().Cameras())
    if (c->GetObject()->tag == "MainCamera") return c;
  return nullptr;
}

Camera::~Camera() {
  // Covers a camera freed while still enabled. After OnDisable its slot is -1, and the list is
  // left as it is.
  if (registry) registry->Remove(this);
}

void Camera::OnEnable() { RenderRegistry::Current().Add(this); }

void Camera::OnDisable() {
  if (registry) registry->Remove(this);
}

}  // namespace kp
