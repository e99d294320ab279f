/*
 * Builds the playable voices as closures that take a frequency, a held time and a velocity and
 * return a rendered mono buffer. Pitched voices fill in ToneParams and layer one or two tones; the
 * percussion voices combine filtered noise with tones, thumps or metallic partials, and ignore the
 * frequency and held time they are passed. Velocity is applied last, through scaled, so it changes
 * loudness without altering the timbre, even after clipping.
 */
#include "instruments.h"

#include <algorithm>
#include <cmath>

#include "synth.h"

namespace sfx {

namespace {

Buffer scaled(Buffer b, float velocity) {
  scale(b, velocity);
  return b;
}

// Struck noise through a filter: the skin and metal of the kit.
Buffer hiss(double seconds, FilterMode mode, double cutoffHz, double tau, double q,
            std::uint64_t seed) {
  NoiseParams n;
  n.seconds = seconds;
  n.mode = mode;
  // Equal ends make the sweep a constant cutoff.
  n.cutoff = {cutoffHz, cutoffHz};
  n.q = q;
  // Captures tau by value because the lambda outlives the parameter's scope inside n. The 1 ms
  // attack keeps the hit sharp.
  n.levelAt = [tau](double t) { return strike(t, tau, 0.001); };
  n.seed = seed;
  return noise(n);
}

}  // namespace

Instrument pulseLead(float duty, double release) {
  return [duty, release](double hz, double held, float velocity) {
    ToneParams s;
    s.wave = Wave::Square;
    s.duty = duty;
    s.seconds = held;
    s.env = {0.004, 0.12, 0.6, release};
    s.pitchAt = [hz](double t) {
      // Vibrato depth is zero for the first 0.2 s and reaches its full 0.18 semitones at 0.45 s,
      // so short notes stay steady.
      const double depth = 0.18 * std::clamp((t - 0.2) / 0.25, 0.0, 1.0);
      return transpose(hz, depth * std::sin(2.0 * kPi * 5.5 * t));
    };
    s.lowpassHz = 6000.0;
    return scaled(tone(s), velocity);
  };
}

Instrument chipBass() {
  return [](double hz, double held, float velocity) {
    ToneParams body;
    body.wave = Wave::Triangle;
    body.seconds = held;
    body.pitch = {hz, hz};
    body.env = {0.003, 0.08, 0.85, 0.03};
    // Copied after pitch, length and envelope are set, so both layers start and fade together;
    // just the wave and the lowpass differ.
    ToneParams edge = body;
    edge.wave = Wave::Saw;
    edge.lowpassHz = 700.0;
    Buffer out = tone(body);
    mix(out, tone(edge), 0.0, 0.55f);
    return scaled(out, velocity);
  };
}

Instrument pad() {
  return [](double hz, double held, float velocity) {
    ToneParams s;
    s.wave = Wave::Saw;
    s.seconds = held;
    s.env = {0.03, 0.25, 0.65, 0.15};
    s.lowpassHz = 1800.0;
    // The two saws sit 0.07 semitones above and below the note, so they beat slowly against each
    // other while the average pitch stays in tune.
    s.pitch = {transpose(hz, 0.07), transpose(hz, 0.07)};
    Buffer out = tone(s);
    s.pitch = {transpose(hz, -0.07), transpose(hz, -0.07)};
    s.seed = 2;
    mix(out, tone(s), 0.0);
    // Halved because two full-level saws were summed.
    return scaled(out, velocity * 0.5f);
  };
}

Instrument stab() {
  return [](double hz, double held, float velocity) {
    ToneParams s;
    s.wave = Wave::Square;
    s.duty = 0.25f;
    s.seconds = held;
    s.pitch = {hz, hz};
    s.env = {0.002, 0.1, 0.25, 0.05};
    s.lowpassHz = 3500.0;
    return scaled(tone(s), velocity);
  };
}

Instrument mallet(double partialRatio, double tau) {
  return [partialRatio, tau](double hz, double held, float velocity) {
    // Lets a short note ring for at least four time constants: tau 0.25 gives 1 s, by which time
    // the strike has fallen to about 0.02.
    const double length = std::max(held, tau * 4.0);
    ToneParams s;
    s.wave = Wave::Sine;
    s.seconds = length;
    s.pitch = {hz, hz};
    s.levelAt = [tau, length](double t) {
      // The second factor is a linear fade over the last 20 ms, so the remaining ring ends at zero
      // instead of a click.
      return strike(t, tau) * std::min(1.0, (length - t) * 50);
    };
    Buffer out = tone(s);
    s.pitch = {hz * partialRatio, hz * partialRatio};
    // The partial decays in 0.18 of the main time constant, 45 ms for tau 0.25, leaving the plain
    // sine to ring on.
    s.levelAt = [tau](double t) { return strike(t, tau * 0.18); };
    mix(out, tone(s), 0.0, 0.35f);
    return scaled(out, velocity);
  };
}

Instrument pluck() {
  return [](double hz, double held, float velocity) {
    ToneParams s;
    s.wave = Wave::Square;
    s.duty = 0.125f;
    s.seconds = std::max(held, 0.25);
    s.pitch = {hz, hz};
    s.levelAt = [](double t) { return strike(t, 0.07) * std::min(1.0, (0.25 - t) * 40.0); };
    s.lowpassHz = 4000.0;
    return scaled(tone(s), velocity);
  };
}

Instrument kick() {
  return [](double, double, float velocity) {
    Buffer out = thump(170.0, 48.0, 0.32);
    mix(out, hiss(0.02, FilterMode::High, 3000.0, 0.004, 0.7, 11), 0.0, 0.4f);
    // Clips after the click is mixed in, so thump and click are shaped as one sound.
    softClip(out, 1.5f);
    return scaled(out, velocity);
  };
}

Instrument snare() {
  return [](double, double, float velocity) {
    ToneParams body;
    body.wave = Wave::Triangle;
    body.seconds = 0.12;
    body.pitch = {210.0, 160.0};
    body.levelAt = [](double t) { return strike(t, 0.04); };
    Buffer out = tone(body);
    scale(out, 0.6f);
    mix(out, hiss(0.22, FilterMode::Band, 3200.0, 0.07, 0.6, 12), 0.0, 1.0f);
    return scaled(out, velocity);
  };
}

Instrument closedHat() {
  return [](double, double, float velocity) {
    return scaled(hiss(0.06, FilterMode::High, 7500.0, 0.015, 0.7, 13), velocity * 0.6f);
  };
}

Instrument openHat() {
  return [](double, double, float velocity) {
    return scaled(hiss(0.35, FilterMode::High, 6500.0, 0.1, 0.7, 14), velocity * 0.5f);
  };
}

Instrument clap() {
  return [](double, double, float velocity) {
    Buffer out;
    for (int i = 0; i < 3; ++i) {
      // Three bursts start at 0, 9 and 18 ms, and the longer tail follows at 27 ms. Separate seeds
      // keep them from being copies of one another.
      mix(out, hiss(0.03, FilterMode::Band, 1300.0, 0.006, 1.2, 15 + i), 0.009 * i);
    }
    mix(out, hiss(0.2, FilterMode::Band, 1200.0, 0.05, 1.0, 18), 0.027);
    return scaled(out, velocity);
  };
}

Instrument crash() {
  return [](double, double, float velocity) {
    Buffer out = hiss(1.4, FilterMode::High, 4500.0, 0.45, 0.7, 19);
    mix(out, metallic(420.0, {1.0, 1.47, 2.09, 2.56, 3.3, 4.1}, 0.3, 20), 0.0, 0.25f);
    return scaled(out, velocity * 0.6f);
  };
}

Instrument rim() {
  return [](double, double, float velocity) {
    Buffer out = metallic(1650.0, {1.0, 1.6, 2.3}, 0.012, 21);
    mix(out, hiss(0.02, FilterMode::Band, 2500.0, 0.004, 1.0, 22), 0.0, 0.5f);
    return scaled(out, velocity);
  };
}

Instrument shaker() {
  return [](double, double, float velocity) {
    NoiseParams n;
    n.seconds = 0.07;
    n.mode = FilterMode::Band;
    n.cutoff = {6500.0, 6500.0};
    n.q = 0.9;
    // A 12 ms attack makes the noise swell in, unlike the 1 ms hits made by hiss.
    n.levelAt = [](double t) { return strike(t, 0.02, 0.012); };
    n.seed = 23;
    return scaled(noise(n), velocity * 0.5f);
  };
}

Instrument tom(double hz) {
  return [hz](double, double, float velocity) {
    // Both pitches scale with hz: tom(100) passes 140 and 100.
    Buffer out = thump(hz * 1.4, hz, 0.3);
    mix(out, hiss(0.05, FilterMode::Band, 1500.0, 0.01, 0.8, 24), 0.0, 0.3f);
    return scaled(out, velocity);
  };
}

}  // namespace sfx
