/*
 * Both components fetch their own object's renderer in Awake and shift its main texture on each
 * Update, one computing the offset afresh from game time, the other adding to the offset stored in
 * the material.
 */
#include "plane/ScrollingTexture.h"

#include <cmath>

#include "platform/engine/Time.h"

KP_REGISTER(AnimatedTexture) { t.Field("scrollSpeed", &AnimatedTexture::scrollSpeed); }

KP_REGISTER(OffsetTexture) {
  t.Field("offsetSpeedX", &OffsetTexture::offsetSpeedX);
  t.Field("offsetSpeedY", &OffsetTexture::offsetSpeedY);
}

void AnimatedTexture::Awake() { renderer_ = GetObject()->Get<kp::Renderer>(); }

void AnimatedTexture::Update() {
  if (!renderer_) return;
  // Whole repeats look the same; keeping only the fraction keeps the float precise in long runs.
  double repeats = kp::Time::time() * static_cast<double>(scrollSpeed);
  renderer_->material.mainTextureOffset = {0, static_cast<float>(repeats - std::floor(repeats))};
}

void OffsetTexture::Awake() { renderer_ = GetObject()->Get<kp::Renderer>(); }

kp::Vec2 OffsetTexture::Step(kp::Vec2 offset, float dt, float speedX, float speedY) {
  // Testing before adding lets a value past 1 stay for one frame; then both axes restart, so {0.3,
  // 1.0} becomes {0, 0} plus this step.
  if (offset.y >= 1 || offset.x >= 1) offset = {0, 0};
  if (speedX != 0) offset.x += dt / speedX;
  if (speedY != 0) offset.y += dt / speedY;
  return offset;
}

void OffsetTexture::Update() {
  if (!renderer_) return;
  kp::Vec2& offset = renderer_->material.mainTextureOffset;
  offset = Step(offset, kp::Time::deltaTime(), offsetSpeedX, offsetSpeedY);
}
