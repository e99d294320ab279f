// The hangar doors: a latch, a geared motor hauling them, and a stop (a slam when closing).
#include <algorithm>

#include "sounds.h"
#include "synth.h"

namespace sfx {

namespace {

// Assembles both doors from the same three parts on one timeline: the latch at 0 s, the motor from
// 0.05 s, and the stop just before the motor runs out. kTravel sets both the motor's length and
// the time of the stop, so changing it moves them together. Opening sweeps the motor up and
// closing sweeps it down.
constexpr double kTravel = 0.7;  // seconds the motor runs

Buffer latch() {
  Buffer out = metallic(700.0, {1.0, 2.3, 3.9}, 0.04, 141);
  mix(out, thump(150.0, 80.0, 0.08), 0.0, 0.7f);
  return out;
}

Buffer motor(Sweep pitch) {
  // The smallest of the three wins: a ramp up over 0.08 s, a plateau, and a ramp down over the
  // last 0.1 s. At 0.04 s the level is 0.5.
  auto level = [](double t) { return std::min({1.0, t / 0.08, (kTravel - t) / 0.1}); };
  ToneParams gear;
  gear.wave = Wave::Saw;
  gear.seconds = kTravel;
  gear.pitch = pitch;
  gear.levelAt = level;
  gear.lowpassHz = 700.0;
  Buffer out = tone(gear);
  tremolo(out, 22.0, 0.35f);  // teeth of the gears
  ToneParams whine = gear;
  whine.wave = Wave::Square;
  whine.duty = 0.25f;
  whine.pitch = {pitch.from * 6.0, pitch.to * 6.0};
  whine.lowpassHz = 2000.0;
  mix(out, tone(whine), 0.0, 0.12f);
  NoiseParams rumble;
  rumble.seconds = kTravel;
  rumble.cutoff = {250.0, 250.0};
  rumble.levelAt = level;
  rumble.seed = 142;
  mix(out, noise(rumble), 0.0, 0.8f);
  return out;
}

Buffer stop(double thumpHz, double ring, float weight, std::uint64_t seed) {
  Buffer out = thump(thumpHz, thumpHz * 0.4, 0.15 + 0.2 * weight);
  mix(out, metallic(thumpHz * 3.0, {1.0, 2.2, 3.4, 4.9}, ring, seed), 0.0, 0.4f * weight);
  NoiseParams bang;
  bang.seconds = 0.1;
  bang.cutoff = {2500.0, 500.0};
  bang.levelAt = [](double t) { return strike(t, 0.025); };
  // Takes the seed after the ring's, so callers step by two: 143, then 145.
  bang.seed = seed + 1;
  mix(out, noise(bang), 0.0, 0.6f * weight);
  return out;
}

}  // namespace

Buffer doorOpening() {
  Buffer out = latch();
  mix(out, motor({70.0, 120.0}), 0.05, 0.8f);
  mix(out, stop(110.0, 0.06, 0.5f, 143), 0.05 + kTravel - 0.02, 0.7f);
  return out;
}

Buffer doorClosing() {
  Buffer out = latch();
  mix(out, motor({120.0, 70.0}), 0.05, 0.8f);
  Buffer slam = stop(130.0, 0.08, 1.0f, 145);
  // Clipped before mixing, so that only the slam is driven, not the latch and motor.
  softClip(slam, 2.0f);
  mix(out, slam, 0.05 + kTravel - 0.03, 1.0f);
  return out;
}

}  // namespace sfx
