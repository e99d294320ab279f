/*
 * Turns each child holder's ordered points into a drawn wall and a matching edge collider, once,
 * in Awake. The members are scratch for the holder in hand, so afterwards they describe the last
 * one.
 */
#include "world/AirLavirint.h"

#include "platform/physics/Collider2D.h"
#include "platform/render/LineRenderer.h"

KP_REGISTER(AirLavirint) {
  t.View("pointCount", [](const AirLavirint& a) { return static_cast<int>(a.points.size()); });
}

void AirLavirint::Awake() {
  for (int h = 0; h < object().ChildCount(); ++h) {
    objectHolder = object().Child(h);
    points.clear();
    int n = objectHolder->ChildCount();
    for (int j = 0; j < n; ++j) {
      kp::Object* point = objectHolder->Child(j);
      if (j + 1 < n)
        if (auto* line = point->Get<kp::LineRenderer>()) {
          line->useWorldSpace = true;
          line->SetPositionCount(2);
          line->SetPosition(0, point->transform.Position());
          line->SetPosition(1, objectHolder->Child(j + 1)->transform.Position());
        }
      // The lines above use world positions, but the collider takes its points in the holder's own
      // axes.
      kp::Vec3 local = point->transform.localPosition;
      points.push_back({local.x, local.y});
    }
    collider = objectHolder->Get<kp::EdgeCollider2D>();
    if (!collider) continue;
    collider->points = points;
    if (points.size() < 2) collider->SetEnabled(false);
  }
}
