// The bosses: their entrance, the alarm before them and their heaviest weapons.
#include <algorithm>
#include <cmath>

#include "sounds.h"
#include "synth.h"

namespace sfx {

// Builds each boss sound by laying tones, noise and blasts over one another in a single buffer,
// where every mix() gives the layer's start in seconds and its gain. Level and pitch curves are
// functions of the time since the layer's own start, so a layer mixed in late still counts from
// zero. Where softClip() is used it comes last, and so shapes the sum of the layers.
Buffer bossPlaneArrival() {
  constexpr double kSeconds = 2.0;
  auto level = [](double t) {
    return std::min(1.0, t / 0.6) * std::min(1.0, (kSeconds - t) / 0.25);
  };
  Buffer out;
  for (double detune : {-0.12, 0.0, 0.12}) {
    ToneParams s;
    s.wave = Wave::Saw;
    s.seconds = kSeconds;
    s.pitchAt = [detune](double t) {
      return transpose(Sweep{55.0, 82.4, 1.3}.at(t / kSeconds), detune);
    };
    s.levelAt = level;
    s.lowpassHz = 900.0;
    s.seed = 100;
    mix(out, tone(s), 0.0, 0.4f);
  }
  // An octave above, opening up and trembling faster as the boss gets close.
  ToneParams high;
  high.wave = Wave::Square;
  high.seconds = kSeconds;
  high.pitchAt = [](double t) { return 2.0 * Sweep{55.0, 82.4, 1.3}.at(t / kSeconds); };
  high.levelAt = [level](double t) {
    // The rate goes from 5 to 12, but it multiplies t, so the trembling heard is the derivative of
    // the product, 5 + 7t: 19 Hz at the two-second end.
    const double rate = 5.0 + 7.0 * t / kSeconds;
    return level(t) * (t / kSeconds) * (0.6 + 0.4 * std::sin(2.0 * kPi * rate * t));
  };
  high.lowpassHz = 1500.0;
  mix(out, tone(high), 0.0, 0.35f);
  mix(out, whoosh(kSeconds, {200.0, 2500.0, 1.5}, 0.9, 1.0, 101), 0.0, 0.4f);
  softClip(out, 1.6f);
  return out;
}

Buffer bossTime() {
  constexpr double kSeconds = 2.0;
  ToneParams siren;
  siren.wave = Wave::Square;
  siren.seconds = kSeconds;
  // Two wails: up quickly, down slowly.
  siren.pitchAt = [](double t) {
    const double u = std::fmod(t, 1.0);
    // Quarter sine up, quarter cosine down: both are 1 at u = 0.35 and 0 at the ends, so the pitch
    // runs 600, 1150, 600 Hz without a jump, even where fmod() wraps.
    const double rise =
        u < 0.35 ? std::sin(u / 0.35 * kPi / 2.0) : std::cos((u - 0.35) / 0.65 * kPi / 2.0);
    return 600.0 + 550.0 * rise;
  };
  siren.levelAt = [](double t) {
    return std::min(1.0, t / 0.02) * std::min(1.0, (kSeconds - t) / 0.1);
  };
  siren.lowpassHz = 3500.0;
  Buffer out = tone(siren);
  ToneParams body = siren;
  body.wave = Wave::Saw;
  // The capture copies the siren's pitch function, so the octave below follows the same wail.
  body.pitchAt = [pitch = siren.pitchAt](double t) { return pitch(t) * 0.5; };
  mix(out, tone(body), 0.0, 0.4f);
  return out;
}

Buffer bossMainGunFire() {
  Buffer out = explosion({0.9, 90.0, 2500.0, 10.0, 3.0f, 102});
  NoiseParams crack;
  crack.seconds = 0.04;
  crack.mode = FilterMode::High;
  crack.cutoff = {2000.0, 2000.0};
  crack.levelAt = [](double t) { return strike(t, 0.01); };
  crack.seed = 103;
  mix(out, noise(crack), 0.0, 0.8f);
  mix(out, thump(65.0, 30.0, 0.6), 0.0, 0.8f);
  softClip(out, 1.3f);
  return out;
}

Buffer bossUniqueAttack() {
  constexpr double kCharge = 0.6;
  ToneParams charge;
  charge.wave = Wave::Saw;
  charge.seconds = kCharge;
  charge.pitch = {80.0, 320.0, 1.4};
  charge.levelAt = [](double t) {
    const double u = t / kCharge;
    // Ends without a fade at kCharge, the moment the zap and the blast come in.
    return u * (0.65 + 0.35 * std::sin(2.0 * kPi * (8.0 + 20.0 * u) * t));
  };
  charge.lowpassHz = 2500.0;
  Buffer out = tone(charge);
  ToneParams zap;
  zap.wave = Wave::Square;
  zap.duty = 0.35f;
  zap.seconds = 0.45;
  zap.pitch = {1200.0, 100.0, 0.5};
  zap.env = {0.001, 0.1, 0.7, 0.1};
  zap.lowpassHz = 5000.0;
  mix(out, tone(zap), kCharge, 0.6f);
  mix(out, explosion({0.7, 110.0, 4000.0, 30.0, 2.0f, 104}), kCharge, 0.8f);
  return out;
}

Buffer bossUniqueBlades() {
  Buffer out = whoosh(0.8, {700.0, 3500.0, 0.8}, 0.4, 1.6, 105);
  for (int i = 0; i < 3; ++i) {
    // Each blade starts 0.12 s later, 200 Hz higher and with a faster flutter: 900 Hz at 0 s, 1100
    // at 0.12, 1300 at 0.24.
    Buffer blade = metallic(900.0 + 200.0 * i, {1.0, 1.41, 2.03, 2.77, 3.55}, 0.16, 106 + i);
    tremolo(blade, 18.0 + 3.0 * i, 0.75f);
    mix(out, blade, 0.12 * i, 0.7f);
  }
  return out;
}

}  // namespace sfx
