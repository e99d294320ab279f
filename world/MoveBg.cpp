#include "world/MoveBg.h"

#include "platform/render/Camera.h"

KP_REGISTER(MoveBg) {
  t.Field("tileHeight", &MoveBg::tileHeight);
  t.Field("tilesInLoop", &MoveBg::tilesInLoop);
}

void MoveBg::Awake() { Run().moveBg.canMove = false; }

void MoveBg::LateUpdate() {
  kp::Camera* cam = kp::Camera::Main();
  if (!cam) return;
  kp::Vec3 p = transform().Position();
  float bottom = cam->transform().Position().y - cam->orthographicSize;
  // A tile entirely below the view goes to the top of the loop.
  while (p.y + tileHeight / 2 < bottom - 1) {
    p.y += tileHeight * static_cast<float>(tilesInLoop);
    transform().SetPosition(p);
  }
}
