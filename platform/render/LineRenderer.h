#pragma once
// A line through points, with widths and colours interpolated from start to end.

#include <vector>

#include "platform/render/Renderer.h"

namespace kp {

class LineRenderer : public Renderer {
  KP_COMPONENT(LineRenderer)
  std::vector<Vec3> points;
  float startWidth = 0.2f, endWidth = 0.2f;
  Color startColor, endColor;
  bool useWorldSpace = true;
  std::string sprite;  // optional texture along the line

  int PositionCount() const { return static_cast<int>(points.size()); }
  void SetPositionCount(int n) { points.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  void SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < PositionCount()) points[static_cast<size_t>(i)] = p;
  }
  Vec3 WorldPoint(int i) const;
  bool WorldBounds(Rect& out) const override;
  DrawKind Kind() const override { return DrawKind::Line; }
};

}  // namespace kp
