#pragma once
// An orthographic camera. The main camera (tag "MainCamera") shows the world; the GUI camera
// shows the interface layer "UI" on top of it.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Design.h"
#include "platform/engine/Registry.h"
#include "platform/render/RenderRegistry.h"

namespace kp {

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

class Camera : public Component, public TreeOrdered {
  KP_COMPONENT(Camera)
  ~Camera() override;
  float orthographicSize = kDesignHalfHeight;  // half the visible height in world units
  float depth = 0;                             // cameras draw in increasing depth
  Color backgroundColor{0.25f, 0.55f, 0.3f, 1};
  bool clearBackground = true;
  // Layers this camera draws; empty: every layer except "UI".
  std::vector<std::string> layers;
  bool overlay = false;  // drawn over the canvases (world-space menus of the GUI camera)
  float nearClip = -1000.0f;
  float farClip = 1000.0f;

  // Width over height of the screen.
  float Aspect() const;
  bool Draws(const std::string& layer) const;

  // Viewport: (0,0) bottom left to (1,1) top right. Screen: pixels, origin bottom left.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  // A ray along the camera's forward (+z) through a screen point, from the near plane.
  Ray ScreenPointToRay(Vec3 screen) const;

  // The first enabled camera tagged "MainCamera", in tree order. Picked from the enabled cameras
  // the render registry holds (two or three), so a tag or a camera switched on or off shows at
  // once.
  static Camera* Main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kp
