// Explosions from a popped fighter to a boss going down. All share one boom recipe, sized.
#include "sounds.h"
#include "synth.h"

namespace sfx {

namespace {

// Hands its arguments in order to explosion(), so that the sounds below differ in size, pitch and
// seed. The bigger ones lay further booms, metal or noise over the first at later start times.
// Each layer has a seed of its own, from 81 to 98.
Buffer boom(double seconds, double thumpHz, double brightnessHz, double crackle, float drive,
            std::uint64_t seed) {
  return explosion({seconds, thumpHz, brightnessHz, crackle, drive, seed});
}

}  // namespace

Buffer enemyPlaneExplode() { return boom(0.7, 120.0, 3500.0, 50.0, 2.0f, 81); }

Buffer turretExplode() { return boom(0.6, 140.0, 4000.0, 40.0, 2.5f, 82); }

Buffer tankExplode() {
  Buffer out = boom(0.9, 90.0, 2500.0, 70.0, 2.5f, 83);
  mix(out, metallic(340.0, {1.0, 2.2, 3.7, 5.3}, 0.08, 84), 0.05, 0.35f);
  mix(out, metallic(470.0, {1.0, 2.4, 3.1}, 0.06, 85), 0.32, 0.2f);
  return out;
}

Buffer shipExplode() {
  Buffer out = boom(1.0, 80.0, 2200.0, 30.0, 2.2f, 86);
  // The splash after the blast.
  mix(out, whoosh(0.9, {1400.0, 450.0}, 0.25, 0.8, 87), 0.1, 0.6f);
  return out;
}

Buffer bossTurretExplosion() {
  Buffer out = boom(1.0, 100.0, 3500.0, 60.0, 2.5f, 88);
  mix(out, boom(0.6, 130.0, 4000.0, 30.0, 2.0f, 89), 0.15, 0.6f);
  return out;
}

Buffer kobbinPlaneExplode() {
  Buffer out = boom(1.5, 100.0, 4500.0, 60.0, 3.0f, 90);
  mix(out, boom(0.8, 140.0, 3500.0, 40.0, 2.0f, 91), 0.12, 0.6f);
  // Each boom already has its own drive; this clips their sum.
  softClip(out, 1.2f);
  return out;
}

Buffer bossExplosion() {
  Buffer out;
  constexpr double kStarts[] = {0.0, 0.3, 0.55, 0.85, 1.05};
  for (std::size_t i = 0; i < 5; ++i) {
    // The run-up falls in pitch and grows in gain: thumps of 130, 122, 114, 106 and 98 Hz at gains
    // 0.55 to 0.75. Its seeds are 92 to 96, just below the final boom's 97.
    mix(out, boom(0.8, 130.0 - 8.0 * static_cast<double>(i), 3800.0, 40.0, 2.0f, 92 + i),
        kStarts[i], 0.55f + 0.05f * static_cast<float>(i));
  }
  mix(out, boom(1.8, 85.0, 5000.0, 80.0, 3.0f, 97), 1.2, 1.0f);
  // The long rumble holding it all together.
  NoiseParams rumble;
  rumble.seconds = 3.0;
  rumble.cutoff = {400.0, 120.0};
  rumble.q = 0.9;
  rumble.levelAt = [](double t) { return strike(t, 0.8, 0.05); };
  rumble.seed = 98;
  mix(out, noise(rumble), 0.0, 0.7f);
  softClip(out, 1.5f);
  // The last boom, 1.2 + 1.8 s, and the rumble both reach 3.0 s. The fade comes after the
  // clipping, which would otherwise bend it.
  endAt(out, 3.0, 0.3);
  return out;
}

}  // namespace sfx
