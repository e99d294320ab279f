// Seamless loops. Every tone and wobble makes whole cycles in the loop and the noise repeats with
// it, so settledLoop() can cut a seamless loop out of the settled middle.
#include <cmath>

#include "sounds.h"
#include "synth.h"

namespace sfx {

namespace {

// A sine wobble making `cycles` whole turns per `loop` seconds.
double wobble(double t, double cycles, double loop, double phase = 0.0) {
  // Whole `cycles` give the same value at t and t + loop; 1.5 would come back with its sign
  // flipped. `phase`, in radians, only shifts the start.
  return std::sin(2.0 * kPi * cycles * t / loop + phase);
}

}  // namespace

Buffer cloudsPassing() {
  constexpr double kLoop = 3.0;
  // settledLoop() picks the length to render, so the layers last `length`, while repeats and
  // wobbles stay tied to kLoop.
  return settledLoop(kLoop, [](double length) {
    NoiseParams air;
    air.seconds = length;
    air.cutoffAt = [](double t) { return 650.0 + 350.0 * wobble(t, 1, kLoop); };
    air.levelAt = [](double t) { return 0.7 + 0.3 * wobble(t, 1, kLoop, 1.0); };
    air.repeatSeconds = kLoop;
    air.seed = 161;
    Buffer out = noise(air);
    // Copies the length and repeatSeconds from air, so the gusts loop too; a seed of their own
    // keeps them from using the same noise.
    NoiseParams gust = air;
    gust.mode = FilterMode::Band;
    gust.q = 1.2;
    gust.cutoffAt = [](double t) { return 1400.0 + 600.0 * wobble(t, 2, kLoop, 2.0); };
    gust.levelAt = [](double t) {
      const double g = 0.5 + 0.5 * wobble(t, 1, kLoop, 3.0);
      // Squaring keeps the gusts short: halfway up, 0.5 becomes 0.25.
      return g * g;
    };
    gust.seed = 162;
    mix(out, noise(gust), 0.0, 0.6f);
    return out;
  });
}

Buffer bossPlaneMovement() {
  constexpr double kLoop = 2.0;
  return settledLoop(kLoop, [](double length) {
    // 16 Hz makes 32 whole turns in the 2 s loop. All three layers share this curve, so they pulse
    // together.
    auto propeller = [](double t) { return 0.75 + 0.25 * std::cos(2.0 * kPi * 16.0 * t); };
    ToneParams engine;
    engine.wave = Wave::Saw;
    engine.seconds = length;
    // The wobble averages out over the loop, leaving 73.5 * 2 = 147 whole cycles, so the phase
    // meets at the seam.
    engine.pitchAt = [](double t) { return 73.5 + 1.0 * wobble(t, 1, kLoop); };
    engine.levelAt = propeller;
    engine.lowpassHz = 700.0;
    Buffer out = tone(engine);
    ToneParams rough = engine;
    rough.wave = Wave::Square;
    // The copy brought the engine's pitch function along; clearing it leaves the fixed 110 Hz, 220
    // cycles per loop.
    rough.pitchAt = nullptr;
    rough.pitch = {110.0, 110.0};
    rough.lowpassHz = 900.0;
    mix(out, tone(rough), 0.0, 0.3f);
    NoiseParams air;
    air.seconds = length;
    air.cutoff = {500.0, 500.0};
    air.levelAt = propeller;
    air.repeatSeconds = kLoop;
    air.seed = 163;
    mix(out, noise(air), 0.0, 0.6f);
    return out;
  });
}

Buffer bossTankMovement() {
  constexpr double kLoop = 2.0;
  constexpr int kClanksPerLoop = 14;
  return settledLoop(kLoop, [](double length) {
    ToneParams engine;
    engine.wave = Wave::Square;
    engine.seconds = length;
    // 40 Hz makes 80 cycles per loop and the growl's 60 Hz makes 120; a new pitch has to keep
    // kLoop times Hz whole.
    engine.pitch = {40.0, 40.0};
    engine.levelAt = [](double t) { return 1.0 + 0.2 * wobble(t, 8, kLoop); };
    engine.lowpassHz = 250.0;
    Buffer out = tone(engine);
    ToneParams growl = engine;
    growl.wave = Wave::Saw;
    growl.pitch = {60.0, 60.0};
    growl.lowpassHz = 400.0;
    mix(out, tone(growl), 0.0, 0.5f);
    NoiseParams rumble;
    rumble.seconds = length;
    rumble.cutoff = {180.0, 180.0};
    rumble.q = 1.2;
    rumble.grainHz = 3000.0;
    rumble.levelAt = [](double) { return 1.0; };
    rumble.repeatSeconds = kLoop;
    rumble.seed = 164;
    mix(out, noise(rumble), 0.0, 1.2f);
    // Track links clanking over the wheels, the same fourteen every turn of the loop.
    for (int k = 0; k * kLoop / kClanksPerLoop < length; ++k) {
      // k runs on past the loop to fill `length`, but pitch, seed and gain depend on link alone,
      // so clank 14 repeats clank 0. The even count also keeps loud and soft alternating across
      // the seam.
      const int link = k % kClanksPerLoop;
      // Shuffles five pitches: links 0 to 4 give 260, 350, 440, 305 and 395 Hz.
      const double hz = 260.0 + 45.0 * ((link * 7) % 5);
      Buffer clank = metallic(hz, {1.0, 2.3, 3.1}, 0.02, 165 + static_cast<std::uint64_t>(link));
      mix(out, clank, k * kLoop / kClanksPerLoop, link % 2 == 0 ? 0.5f : 0.35f);
    }
    return out;
  });
}

Buffer bossShipMovement() {
  constexpr double kLoop = 2.0;
  return settledLoop(kLoop, [](double length) {
    NoiseParams churn;
    churn.seconds = length;
    churn.mode = FilterMode::Band;
    churn.q = 1.5;
    churn.cutoffAt = [](double t) {
      return 500.0 + 250.0 * wobble(t, 1, kLoop) + 150.0 * wobble(t, 3, kLoop, 1.0);
    };
    churn.levelAt = [](double t) { return 0.7 + 0.3 * wobble(t, 2, kLoop, 2.0); };
    churn.repeatSeconds = kLoop;
    churn.seed = 181;
    Buffer out = noise(churn);
    NoiseParams spray = churn;
    spray.mode = FilterMode::High;
    spray.cutoffAt = [](double) { return 3000.0; };
    spray.levelAt = [](double t) { return 0.3 + 0.2 * wobble(t, 1, kLoop, 4.0); };
    spray.seed = 182;
    mix(out, noise(spray), 0.0, 0.4f);
    ToneParams hum;
    hum.wave = Wave::Square;
    hum.seconds = length;
    hum.pitch = {50.0, 50.0};
    hum.levelAt = [](double t) { return 0.8 + 0.2 * wobble(t, 6, kLoop); };
    hum.lowpassHz = 250.0;
    mix(out, tone(hum), 0.0, 0.5f);
    // Bubbles popping up through the wake, at the same moments every loop.
    Rng rng(183);
    for (int i = 0; i < 12; ++i) {
      // Drawn within one loop; copies 2 s apart then fill the rest of `length`, so a bubble cut
      // off by the end of the loop carries on at its start.
      const double at = rng.range(0.0, kLoop);
      const double hz = rng.range(250.0, 450.0);
      ToneParams bubble;
      bubble.wave = Wave::Sine;
      bubble.seconds = 0.03;
      bubble.pitch = {hz, hz * 3.0};
      bubble.env = {0.002, 0.02, 0.5, 0.01};
      const Buffer b = tone(bubble);
      for (double start = at; start < length; start += kLoop) mix(out, b, start, 0.25f);
    }
    return out;
  });
}

Buffer helicopterMoving() {
  constexpr double kLoop = 1.5;
  return settledLoop(kLoop, [](double length) {
    // The eighth power narrows the cosine into a sharp slap: 1 at the peak, but only 0.004 a
    // quarter turn later. 12 Hz makes 18 slaps in 1.5 s; a 1.6 s loop would hold 19.2 and break
    // the rhythm at the seam.
    auto chop = [](double t) { return std::pow(0.5 + 0.5 * std::cos(2.0 * kPi * 12.0 * t), 8); };
    NoiseParams blades;
    blades.seconds = length;
    blades.cutoff = {1200.0, 1200.0};
    blades.q = 1.0;
    blades.levelAt = [chop](double t) { return 0.1 + 0.9 * chop(t); };
    blades.repeatSeconds = kLoop;
    blades.seed = 191;
    Buffer out = noise(blades);
    ToneParams beat;
    beat.wave = Wave::Sine;
    beat.seconds = length;
    beat.pitch = {60.0, 60.0};
    beat.levelAt = chop;
    mix(out, tone(beat), 0.0, 0.6f);
    ToneParams tail;
    tail.wave = Wave::Saw;
    tail.seconds = length;
    tail.pitch = {600.0, 600.0};
    // 48 Hz is four times the blade rate, so the flutter stays locked to the chop, with 72 turns
    // per loop.
    tail.levelAt = [](double t) { return 0.6 + 0.4 * std::cos(2.0 * kPi * 48.0 * t); };
    tail.lowpassHz = 1500.0;
    mix(out, tone(tail), 0.0, 0.12f);
    ToneParams engine;
    engine.wave = Wave::Square;
    engine.seconds = length;
    engine.pitch = {120.0, 120.0};
    engine.levelAt = [](double) { return 1.0; };
    engine.lowpassHz = 500.0;
    mix(out, tone(engine), 0.0, 0.15f);
    return out;
  });
}

Buffer goblinMaceSwinging() {
  constexpr double kLoop = 1.0;
  return settledLoop(kLoop, [](double length) {
    // One swing per loop, from 0 up to 1 at 0.5 s and back. Powers of it sharpen the pass: at 0.25
    // s swing is 0.5, giving a cutoff of 850 Hz, an air level of 0.175 and a woom level of 0.0625.
    auto swing = [](double t) { return 0.5 - 0.5 * std::cos(2.0 * kPi * t / kLoop); };
    NoiseParams air;
    air.seconds = length;
    air.mode = FilterMode::Band;
    air.q = 1.3;
    air.cutoffAt = [swing](double t) { return 400.0 + 1800.0 * swing(t) * swing(t); };
    air.levelAt = [swing](double t) { return 0.05 + std::pow(swing(t), 3); };
    air.repeatSeconds = kLoop;
    air.seed = 192;
    Buffer out = noise(air);
    ToneParams woom;
    woom.wave = Wave::Sine;
    woom.seconds = length;
    woom.pitch = {120.0, 120.0};
    woom.levelAt = [swing](double t) { return std::pow(swing(t), 4); };
    mix(out, tone(woom), 0.0, 0.3f);
    return out;
  });
}

}  // namespace sfx
