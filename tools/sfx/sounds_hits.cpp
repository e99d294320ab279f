// Impacts on the player, the enemies and the bosses' armour.
#include "sounds.h"
#include "synth.h"

namespace sfx {

// Stacks very short layers into impacts, all starting within 8 ms of each other so that they are
// heard as one blow. The player's hit is a low thump with grit in it, the enemy's a light high
// tick, and the turret's a metallic ring. Only the player's is clipped, once its layers are
// summed.
Buffer playerHit() {
  Buffer out = thump(160.0, 55.0, 0.2);
  NoiseParams crunch;
  crunch.seconds = 0.16;
  crunch.mode = FilterMode::Band;
  crunch.cutoff = {2200.0, 900.0};
  crunch.q = 0.8;
  crunch.grainHz = 3500.0;
  crunch.levelAt = [](double t) { return strike(t, 0.045); };
  crunch.seed = 71;
  Buffer grit = noise(crunch);
  // Crushed on its own, before mixing, so that the thump stays smooth.
  crush(grit, 3, 12);
  mix(out, grit, 0.008, 0.8f);
  softClip(out, 2.0f);
  return out;
}

Buffer enemyHit() {
  ToneParams tick;
  tick.wave = Wave::Square;
  tick.seconds = 0.015;
  tick.pitch = {2400.0, 1600.0};
  tick.env = {0.0005, 0.01, 0.3, 0.01};
  tick.lowpassHz = 6000.0;
  Buffer out = tone(tick);
  NoiseParams snap;
  snap.seconds = 0.02;
  snap.mode = FilterMode::High;
  snap.cutoff = {5000.0, 5000.0};
  snap.levelAt = [](double t) { return strike(t, 0.006); };
  snap.seed = 72;
  mix(out, noise(snap), 0.0, 0.5f);
  ToneParams ring;
  ring.wave = Wave::Triangle;
  ring.seconds = 0.05;
  ring.pitch = {1600.0, 1400.0};
  ring.levelAt = [](double t) { return strike(t, 0.012); };
  mix(out, tone(ring), 0.005, 0.4f);
  return out;
}

Buffer bossTurretHit() {
  // The upper ratios are not whole numbers, so the partials, 520, 1232, 1872 and 2652 Hz, sound
  // like struck metal rather than a musical note.
  Buffer out = metallic(520.0, {1.0, 2.37, 3.6, 5.1}, 0.07, 73);
  mix(out, thump(200.0, 120.0, 0.08), 0.0, 0.6f);
  NoiseParams clank;
  clank.seconds = 0.03;
  clank.mode = FilterMode::Band;
  clank.cutoff = {2500.0, 2500.0};
  clank.levelAt = [](double t) { return strike(t, 0.01); };
  clank.seed = 74;
  mix(out, noise(clank), 0.0, 0.6f);
  return out;
}

}  // namespace sfx
