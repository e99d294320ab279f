// Air moving: interface swooshes and the meteor tearing past.
#include "sounds.h"
#include "synth.h"

namespace sfx {

Buffer swoosh1() { return whoosh(0.25, {800.0, 3000.0}, 0.4, 1.4, 151); }

Buffer swoosh2() { return whoosh(0.35, {3000.0, 700.0}, 0.3, 1.4, 152); }

Buffer swoosh3() {
  Buffer out = whoosh(0.45, {500.0, 2200.0, 0.7}, 0.5, 1.0, 153);
  ToneParams hum;
  hum.wave = Wave::Sine;
  hum.seconds = 0.45;
  hum.pitch = {300.0, 900.0, 0.7};
  // hump takes a fraction of the length, so the 0.45 here must change together with hum.seconds.
  hum.levelAt = [](double t) { return hump(t / 0.45, 0.5); };
  mix(out, tone(hum), 0.0, 0.15f);
  return out;
}

Buffer swoosh4() { return whoosh(0.3, {2000.0, 6000.0}, 0.6, 2.0, 154); }

Buffer meteorMovement() {
  constexpr double kSeconds = 1.5;
  NoiseParams rumble;
  rumble.seconds = kSeconds;
  rumble.cutoff = {150.0, 260.0};
  rumble.q = 1.0;
  rumble.levelAt = [](double t) { return hump(t / kSeconds, 0.5); };
  rumble.seed = 155;
  Buffer out = noise(rumble);
  // The copy keeps the rumble's length. Its cutoff sweep comes along too but is ignored, because
  // cutoffAt replaces it.
  NoiseParams rush = rumble;
  rush.mode = FilterMode::Band;
  rush.cutoffAt = [](double t) {
    const double u = t / kSeconds;
    // Cutoff and level follow the same hump, so the rush is brightest when loudest. A hump of 0.5
    // gives 400 + 1050 = 1450 Hz.
    return 400.0 + 2100.0 * hump(u, 0.55);
  };
  rush.q = 1.2;
  rush.levelAt = [](double t) { return hump(t / kSeconds, 0.55); };
  rush.seed = 156;
  mix(out, noise(rush), 0.0, 0.8f);
  Buffer burn = crackle(kSeconds, 60.0, 1800.0, 157);
  // crackle is densest at its start and thins out, so the hump holds that start down and lets the
  // sparks swell with the rumble.
  for (std::size_t i = 0; i < burn.size(); ++i) {
    burn[i] *= static_cast<float>(hump(secondsOf(i) / kSeconds, 0.5));
  }
  mix(out, burn, 0.0, 0.6f);
  return out;
}

}  // namespace sfx
