/*
 * Samples a quadratic Bezier curve into a point list every frame and flies an object through that
 * list in a timed routine. Start reads the first two control points once, while Update rereads the
 * end, so the curve follows a moving end and the flight takes the latest points. Update has to
 * fill the list before the flight reads it, and the launch delay leaves time for that.
 */
#include "plane/DrawCurve.h"

#include <algorithm>

KP_REGISTER(DrawCurve) {
  t.Field("start", &DrawCurve::start);
  t.Field("middle", &DrawCurve::middle);
  t.Field("end", &DrawCurve::end);
  t.Field("Raketa", &DrawCurve::Raketa);
  t.Field("color", &DrawCurve::color);
  t.Field("width", &DrawCurve::width);
  t.CheckedField("numberOfPoints", &DrawCurve::numberOfPoints,
                 [](int n) { return n >= 2 && n <= 1000 ? "" : "must be 2 to 1000"; });
  t.View("pozvana", [](const DrawCurve& d) { return d.pozvana; });
  t.Op("Pozovi", &DrawCurve::Pozovi);
  t.Op("Test", &DrawCurve::Test);
}

kp::Vec3 DrawCurve::Bezier(kp::Vec3 p0, kp::Vec3 p1, kp::Vec3 p2, double s) {
  // The weights sum to 1. Halfway they are 0.25, 0.5 and 0.25, so heights 0, 10 and 0 give 5.
  double a = (1 - s) * (1 - s), b = 2 * s * (1 - s), c = s * s;
  auto mix = [&](float x0, float x1, float x2) {
    return static_cast<float>(a * x0 + b * x1 + c * x2);
  };
  return {mix(p0.x, p1.x, p2.x), mix(p0.y, p1.y, p2.y), mix(p0.z, p1.z, p2.z)};
}

void DrawCurve::Start() {
  if (!lineRenderer) lineRenderer = GetObject()->Get<kp::LineRenderer>();
  if (!lineRenderer) lineRenderer = GetObject()->Add<kp::LineRenderer>();
  lineRenderer->useWorldSpace = true;
  lineRenderer->material.shader = "Particles/Additive";
  lineRenderer->startColor = lineRenderer->endColor = color;
  lineRenderer->startWidth = lineRenderer->endWidth = width;
  lineRenderer->SetPositionCount(numberOfPoints);
  ListaTacaka.assign(static_cast<size_t>(numberOfPoints), {});
  if (start) p0 = start->transform.Position();
  if (middle) p1 = middle->transform.Position();
  Pozovi();
}

void DrawCurve::Update() {
  if (!start || !middle || !end || !Raketa || !lineRenderer) return;
  // A count that cannot split the curve (below two points) draws nothing.
  int n = std::max(numberOfPoints, 2);
  if (lineRenderer->PositionCount() != n) lineRenderer->SetPositionCount(n);
  if (static_cast<int>(ListaTacaka.size()) != n) ListaTacaka.resize(static_cast<size_t>(n));
  p2 = end->transform.Position();
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 puts the last sample exactly on the end: with 20 points, i = 19 gives 1.
    // The minimum of two keeps the divisor above zero.
    double s = static_cast<double>(i) / static_cast<double>(n - 1);
    kp::Vec3 at = Bezier(p0, p1, p2, s);
    lineRenderer->SetPosition(i, at);
    ListaTacaka[static_cast<size_t>(i)] = at;
  }
}

void DrawCurve::Pozovi() { StartRoutine("Test", Test()); }

kp::Routine DrawCurve::Test() {
  co_await kp::Seconds(kLaunchDelay);
  pozvana = true;
  // Size and point are read anew at each step because Update may resize or refill the list during
  // the waits.
  for (size_t i = 0; i < ListaTacaka.size(); ++i) {
    if (!Raketa) co_return;
    kp::Vec3 at = ListaTacaka[i];
    Raketa->transform.SetPosition(at);
    if (end) {
      kp::Vec3 up = end->transform.Position() - at;
      // At the end itself the nose keeps the way it pointed.
      if (up.x * up.x + up.y * up.y > 1e-8f)
        Raketa->transform.SetRotation(kp::Quat::LookRotation({0, 0, 1}, up));
    }
    co_await kp::Seconds(kPointTime);
  }
}
