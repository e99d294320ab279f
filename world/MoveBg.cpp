#include "world/MoveBg.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"

KP_REGISTER(MoveBg) {
  t.CheckedField("tileHeight", &MoveBg::tileHeight, [](float h) -> std::string {
    return h > 0 && std::isfinite(h) ? "" : "must be a number of world units above 0";
  });
  t.CheckedField("tilesInLoop", &MoveBg::tilesInLoop,
                 [](int n) -> std::string { return n >= 1 ? "" : "must be at least 1"; });
  t.Field("TerrainType", &MoveBg::TerrainType);
  t.Field("availableTerrainTypes", &MoveBg::availableTerrainTypes);
  t.Field("minimumStage", &MoveBg::minimumStage);
  t.Field("notAvailableUntilBoss", &MoveBg::notAvailableUntilBoss);
  t.Field("stageSelected", &MoveBg::stageSelected);
  t.Field("isAvailable", &MoveBg::isAvailable);
}

void MoveBg::Awake() { Run().moveBg.canMove = false; }

void MoveBg::LateUpdate() {
  kp::Camera* cam = kp::Camera::Main();
  if (!cam) return;
  float loop = tileHeight * static_cast<float>(tilesInLoop);
  if (!(loop > 0) || !std::isfinite(loop)) {
    // Set so by code after loading: the tile stays where it is.
    if (!reported_) {
      char values[64];
      std::snprintf(values, sizeof values, "%g x %d", static_cast<double>(tileHeight), tilesInLoop);
      kp::Scene* scene = GetObject()->GetScene();
      kp::Log::Error((scene ? scene->Name() + ": " : std::string()) + "object \"" +
                     GetObject()->Path() + "\": MoveBg.tileHeight x tilesInLoop is " + values +
                     ", not a length above 0: the tile stays where it is");
    }
    reported_ = true;
    return;
  }
  kp::Vec3 p = transform().Position();
  float bottom = cam->transform().Position().y - cam->orthographicSize;
  // A tile entirely below the view goes up by as many whole loops as it fell behind, however
  // far the camera went in one frame.
  float behind = (bottom - 1) - (p.y + tileHeight / 2);
  if (!(behind > 0)) return;
  p.y += std::ceil(behind / loop) * loop;
  transform().SetPosition(p);
}
