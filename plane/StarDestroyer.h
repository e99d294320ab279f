#pragma once
// The trigger of a star pick-up ("StarHolder" -> "Mover" -> "Trigger"). A star left more than
// 12 units behind the camera is removed when it leaves the view; the plane's magnet field,
// touching it, pulls the mover toward the plane until the plane collects it.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/physics/Collider2D.h"

class StarDestroyer : public kp::Component {
  KP_COMPONENT(StarDestroyer)
  static constexpr float kBehindCamera = 12;  // units below the camera's y
  static constexpr float kDragSpeed = 25;     // units per second

  kp::Ptr<kp::Object> mainCameraPosition;  // the main camera's object unless set
  bool dragging = false;
  kp::Ptr<kp::Object> parentPosition;  // the mover (the trigger's parent)

  void Awake() override;
  void OnBecameInvisible() override;
  void OnTriggerEnter2D(kp::Collider2D& other) override;
  kp::Routine MagnetDrag();
  // Whether a star at `starY` is left behind a camera at `cameraY`.
  static bool LeftBehind(float starY, float cameraY) { return starY < cameraY - kBehindCamera; }

 protected:
  // How far a pulled star moves toward the plane this frame.
  virtual float DragStep() const;

 private:
  kp::Ptr<kp::Object> magnet_;  // the field that pulls, riding with the plane
};
