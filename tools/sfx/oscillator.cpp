/*
 * Generates waveforms sample by sample from a phase kept in [0, 1). Each call reads the current
 * phase and then advances it by the frequency over the sample rate, so pitch can change between
 * calls without a jump in the wave.
 */
#include "oscillator.h"

#include <cmath>

#include "audio.h"

namespace sfx {

namespace {

// Polynomial correction for a unit step at phase 0, which removes most of the aliasing of the
// naive square and saw.
double blep(double phase, double step) {
  // Corrects within one step either side of the edge. A step of zero matches neither branch, so
  // nothing divides by it.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, float duty, std::uint64_t seed)
    : wave_(wave), duty_(duty), rng_(seed) {
  held_ = rng_.bipolar();
}

float Oscillator::next(double hz) {
  const double step = std::fabs(hz) / kSampleRate;
  double out = 0.0;
  switch (wave_) {
    case Wave::Sine:
      out = std::sin(2.0 * kPi * phase_);
      break;
    case Wave::Triangle: {
      // The quarter-cycle shift starts the triangle at 0, rising, like the sine.
      const double shifted = std::fmod(phase_ + 0.25, 1.0);
      out = 1.0 - 4.0 * std::fabs(shifted - 0.5);
      break;
    }
    case Wave::Square: {
      const double duty = duty_;
      out = phase_ < duty ? 1.0 : -1.0;
      out += blep(phase_, step);
      // Shifts the phase so that the falling edge at duty lands on 0.
      out -= blep(std::fmod(phase_ + 1.0 - duty, 1.0), step);
      break;
    }
    case Wave::Saw:
      out = 2.0 * phase_ - 1.0 - blep(phase_, step);
      break;
    case Wave::Noise:
      out = held_;
      break;
  }
  phase_ += step;
  if (phase_ >= 1.0) {
    phase_ -= std::floor(phase_);
    // Redraws once per wrap, holding the value in between.
    if (wave_ == Wave::Noise) held_ = rng_.bipolar();
  }
  return static_cast<float>(out);
}

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double transpose(double hz, double semitones) { return hz * std::pow(2.0, semitones / 12.0); }

}  // namespace sfx
