// Amplitude envelopes and parameter sweeps over time.
#pragma once

namespace sfx {

// Attack, decay to the sustain level, hold until the note is released, then release.
struct Adsr {
  double attack = 0.005;
  double decay = 0.05;
  double sustain = 0.7;
  double release = 0.05;

  // Level at `t` seconds into a note that is released at `held` seconds.
  double at(double t, double held) const;
  // A note held for `held` seconds lasts this long including its release.
  double length(double held) const { return held + release; }
};

// Envelope of a plucked / struck sound: instant attack, then exponential fall with time
// constant `tau`.
double strike(double t, double tau, double attack = 0.002);

// A glide between two values (frequencies, cutoffs) over a span, exponential so that pitch
// moves evenly to the ear. `shape` < 1 moves fast early, > 1 moves late.
struct Sweep {
  double from;
  double to;
  double shape = 1.0;

  // Value at `u` in [0, 1] of the span (clamped).
  double at(double u) const;
};

// Smooth 0..1 bump over u in [0, 1]: rises to 1 at `peak`, back to 0 at the ends.
double hump(double u, double peak);

}  // namespace sfx
