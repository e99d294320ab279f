/*
 * Filters a signal one sample at a time. Both classes remember past input in their state, so
 * samples must arrive in order and each signal needs its own object.
 */
#include "filter.h"

#include <algorithm>
#include <cmath>

#include "audio.h"

namespace sfx {

void OnePole::setCutoff(double hz) {
  coefficient_ = static_cast<float>(1.0 - std::exp(-2.0 * kPi * hz / kSampleRate));
}

float OnePole::lowpass(float x) {
  state_ += coefficient_ * (x - state_);
  return state_;
}

void Svf::set(double cutoffHz, double q) {
  // Keeps the tangent below its pole at half the sample rate.
  const double hz = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
  const double g = std::tan(kPi * hz / kSampleRate);
  k_ = 1.0 / std::max(q, 0.1);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float Svf::process(float x, FilterMode mode) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // The integrators advance before the output is chosen, so changing mode between samples leaves
  // the state continuous.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  switch (mode) {
    case FilterMode::Low:
      return static_cast<float>(v2);
    case FilterMode::Band:
      return static_cast<float>(k_ * v1);
    case FilterMode::High:
      break;
  }
  return static_cast<float>(x - k_ * v1 - v2);
}

}  // namespace sfx
