// Simple filters: a one-pole smoother and a resonant state-variable filter.
#pragma once

namespace sfx {

// 6 dB/octave low or high pass.
class OnePole {
 public:
  explicit OnePole(double cutoffHz = 1000.0) { setCutoff(cutoffHz); }
  void setCutoff(double hz);
  float lowpass(float x);
  float highpass(float x) { return x - lowpass(x); }

 private:
  float coefficient_ = 0.0f;
  float state_ = 0.0f;
};

enum class FilterMode { Low, Band, High };

// 12 dB/octave filter that stays stable while its cutoff sweeps (trapezoidal integrators). The
// band output peaks at unity gain whatever the resonance.
class Svf {
 public:
  Svf(double cutoffHz = 1000.0, double q = 0.707) { set(cutoffHz, q); }
  void set(double cutoffHz, double q);
  float process(float x, FilterMode mode);

 private:
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 0;
  double ic1_ = 0, ic2_ = 0;
};

}  // namespace sfx
