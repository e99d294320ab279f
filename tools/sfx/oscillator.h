// Band-limited tone generators and sample-and-hold noise.
#pragma once

#include <cstdint>

#include "rng.h"

namespace sfx {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

class Oscillator {
 public:
  // `duty` is the high fraction of a square; noise is re-drawn `hz` times a second (white when
  // `hz` reaches the sample rate), which gives the pitched hiss of old sound chips.
  explicit Oscillator(Wave wave, float duty = 0.5f, std::uint64_t seed = 1);

  // Produces one sample at `hz` and advances the phase.
  float next(double hz);
  void setDuty(float duty) { duty_ = duty; }

 private:
  Wave wave_;
  float duty_;
  double phase_ = 0.0;
  Rng rng_;
  float held_ = 0.0f;
};

// Frequency of MIDI note `note` (69 = A4 = 440 Hz).
double midiToHz(double note);
// `hz` moved by `semitones`.
double transpose(double hz, double semitones);

}  // namespace sfx
