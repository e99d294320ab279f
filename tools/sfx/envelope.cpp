/*
 * Turns a time, or a position within a span, into a level or parameter value. Nothing keeps state,
 * so the functions can be evaluated in any order. Both stages of an Adsr note go through held.
 */
#include "envelope.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {

// Level before release, at `t` seconds.
double held(const Adsr& e, double t) {
  if (t < e.attack) return t / e.attack;
  const double d = t - e.attack;
  if (d < e.decay) {
    const double u = 1.0 - d / e.decay;
    return e.sustain + (1.0 - e.sustain) * u * u;
  }
  return e.sustain;
}

}  // namespace

double Adsr::at(double t, double heldFor) const {
  if (t < 0.0) return 0.0;
  if (t < heldFor) return held(*this, t);
  // A release of zero or less counts as finished, which also avoids dividing by zero.
  const double r = release <= 0.0 ? 1.0 : (t - heldFor) / release;
  if (r >= 1.0) return 0.0;
  const double u = 1.0 - r;
  // Fades from the level reached at release: with attack 0.1, letting go at 0.05 starts the fall
  // from 0.5.
  return held(*this, heldFor) * u * u;
}

double strike(double t, double tau, double attack) {
  if (t < 0.0) return 0.0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

double Sweep::at(double u) const {
  const double k = std::pow(std::clamp(u, 0.0, 1.0), shape);
  // Needs both ends positive: 400 to 100 at k = 0.5 gives 200. Otherwise the glide is linear.
  if (from > 0.0 && to > 0.0) return from * std::pow(to / from, k);
  return from + (to - from) * k;
}

double hump(double u, double peak) {
  if (u <= 0.0 || u >= 1.0) return 0.0;
  const double x = u < peak ? u / peak : (1.0 - u) / (1.0 - peak);
  return x * x * (3.0 - 2.0 * x);
}

}  // namespace sfx
