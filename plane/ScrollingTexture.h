#pragma once
// Textures that scroll over their renderer (the laser beam's energy, for one): the main
// texture offset of the object's own renderer moves with time.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/Renderer.h"

// Sets the offset to (0, game time x scrollSpeed) every frame.
class AnimatedTexture : public kp::Component {
  KP_COMPONENT(AnimatedTexture)
  float scrollSpeed = 0.5f;  // texture repeats per second

  void Awake() override;
  void Update() override;

 private:
  kp::Ptr<kp::Renderer> renderer_;
};

// Moves the offset by one texture cycle every offsetSpeedX (offsetSpeedY) seconds; as soon as
// either part reaches 1 the offset starts again from (0, 0). A speed of 0 holds that axis.
class OffsetTexture : public kp::Component {
  KP_COMPONENT(OffsetTexture)
  float offsetSpeedX = 0;
  float offsetSpeedY = 25.0f;

  void Awake() override;
  void Update() override;
  // One frame's step of the offset, `dt` seconds on.
  static kp::Vec2 Step(kp::Vec2 offset, float dt, float speedX, float speedY);

 private:
  kp::Ptr<kp::Renderer> renderer_;
};
