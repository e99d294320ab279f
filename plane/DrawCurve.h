#pragma once
// A rocket on a curve: draws the quadratic Bezier curve from `start` through the pull of
// `middle` to `end` as a glowing line, and 1.2 s after it is called flies `Raketa` along the
// curve's points, nose toward `end`.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/LineRenderer.h"

class DrawCurve : public kp::Component {
  KP_COMPONENT(DrawCurve)
  static constexpr float kLaunchDelay = 1.2f;  // seconds from the call to the flight
  static constexpr float kPointTime = 0.05f;   // seconds at each point of the flight

  kp::Ptr<kp::Object> start, middle, end, Raketa;
  bool gotovo = false;
  bool pozvana = false;               // the rocket has set off
  std::vector<kp::Vec3> ListaTacaka;  // the curve's points, as drawn
  kp::Color color{1, 1, 1, 1};
  float width = 0.2f;
  int numberOfPoints = 20;
  kp::Ptr<kp::LineRenderer> lineRenderer;
  kp::Vec3 p0, p1, p2;

  void Start() override;
  void Update() override;
  void Pozovi();
  kp::Routine Test();
  // The point at `s` (0..1) of the curve through p0, p1, p2, in double precision.
  static kp::Vec3 Bezier(kp::Vec3 p0, kp::Vec3 p1, kp::Vec3 p2, double s);
};
