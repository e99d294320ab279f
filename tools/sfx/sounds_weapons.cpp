// Guns, lasers, blades and rockets. The bullet fires six times a second: soft edges, no hiss.
#include <cmath>

#include "sounds.h"
#include "synth.h"

namespace sfx {

Buffer fireBullet() {
  ToneParams pew;
  pew.wave = Wave::Triangle;
  pew.seconds = 0.06;
  pew.pitch = {1500.0, 620.0, 0.5};
  pew.env = {0.001, 0.03, 0.45, 0.02};
  Buffer out = tone(pew);
  // Pitch and envelope stay as they were, so the quiet square layer follows the triangle exactly.
  // The triangle was rendered before lowpassHz was set and is therefore unfiltered.
  pew.wave = Wave::Square;
  pew.duty = 0.25f;
  pew.lowpassHz = 3500.0;
  mix(out, tone(pew), 0.0, 0.15f);
  return out;
}

Buffer enemyFire() {
  ToneParams pew;
  pew.wave = Wave::Square;
  pew.seconds = 0.1;
  pew.pitch = {700.0, 220.0, 0.6};
  pew.env = {0.001, 0.05, 0.5, 0.03};
  pew.lowpassHz = 2500.0;
  return tone(pew);
}

Buffer launchBlades() {
  Buffer out = metallic(1800.0, {1.0, 1.34, 1.97, 2.61, 3.4}, 0.12, 61);
  // Only the ringing metal is wobbled; the whoosh joins afterwards and stays smooth.
  tremolo(out, 26.0, 0.7f);
  mix(out, whoosh(0.35, {1800.0, 5000.0}, 0.3, 2.0, 62), 0.0, 0.7f);
  return out;
}

Buffer launchBomb() {
  Buffer out = thump(150.0, 60.0, 0.15);
  NoiseParams click;
  click.seconds = 0.02;
  click.mode = FilterMode::Band;
  click.cutoff = {1800.0, 1800.0};
  click.levelAt = [](double t) { return strike(t, 0.005); };
  click.seed = 63;
  mix(out, noise(click), 0.0, 0.6f);
  ToneParams whistle;
  whistle.wave = Wave::Sine;
  whistle.seconds = 0.5;
  whistle.pitch = {1800.0, 700.0, 1.3};
  whistle.vibratoHz = 9.0;
  whistle.vibratoSemitones = 0.1;
  // The level curve replaces the envelope, so there is no release and the whistle lasts exactly
  // 0.5 s. Mixed in at 0.05 s, it runs on to 0.55 s, well past the thump.
  whistle.levelAt = [](double t) { return hump(t / 0.5, 0.2); };
  mix(out, tone(whistle), 0.05, 0.35f);
  return out;
}

Buffer launchLaser() {
  ToneParams charge;
  charge.wave = Wave::Saw;
  charge.seconds = 0.3;
  // The wobble deepens as the pitch climbs: at 0.15 s it swings 0.3 semitones either way, at 0.3 s
  // it swings 0.6. The divisor 0.3 is the held time, so change it with charge.seconds. During the
  // release t / 0.3 goes slightly above 1.
  charge.pitchAt = [](double t) {
    const double hz = Sweep{180.0, 1500.0, 1.5}.at(t / 0.3);
    return transpose(hz, 0.6 * (t / 0.3) * std::sin(2.0 * kPi * 30.0 * t));
  };
  charge.env = {0.02, 0.1, 0.8, 0.01};
  charge.lowpassHz = 3000.0;
  Buffer out = tone(charge);
  // Lowers the charge alone, so the zap mixed in later stands out at full level.
  scale(out, 0.6f);
  ToneParams zap;
  zap.wave = Wave::Square;
  zap.duty = 0.3f;
  zap.seconds = 0.18;
  zap.pitch = {2600.0, 300.0, 0.4};
  zap.env = {0.001, 0.05, 0.6, 0.04};
  zap.lowpassHz = 6000.0;
  // Starts the moment the charge's held time is over, with only its 0.01 s release underneath.
  mix(out, tone(zap), 0.3);
  return out;
}

Buffer enemyLaser() {
  ToneParams zap;
  zap.wave = Wave::Square;
  zap.duty = 0.25f;
  zap.seconds = 0.2;
  zap.pitch = {1800.0, 400.0, 0.7};
  zap.env = {0.002, 0.05, 0.7, 0.04};
  zap.lowpassHz = 4500.0;
  Buffer out = tone(zap);
  tremolo(out, 70.0, 0.5f);
  return out;
}

Buffer launchTesla() {
  constexpr double kSeconds = 0.6;
  // Mains-like buzz chopped by a random gate: the arc keeps striking and breaking.
  ToneParams buzz;
  buzz.wave = Wave::Saw;
  buzz.seconds = kSeconds;
  buzz.pitch = {120.0, 110.0};
  buzz.env = {0.002, 0.1, 0.7, 0.05};
  buzz.lowpassHz = 5000.0;
  Buffer out = tone(buzz);
  // Gate the buzz before the other layers are mixed in: sizzle and crackle then carry on through
  // the shut stretches, where the buzz drops to 0.15.
  randomGate(out, 0.004, 0.025, 0.7, 0.15f, 64);
  NoiseParams sizzle;
  sizzle.seconds = kSeconds;
  sizzle.mode = FilterMode::High;
  sizzle.cutoff = {3000.0, 3000.0};
  sizzle.env = {0.002, 0.1, 0.5, 0.05};
  sizzle.grainHz = 9000.0;
  sizzle.seed = 65;
  mix(out, noise(sizzle), 0.0, 0.4f);
  // crackle thins with the square of the time left, so 300 clicks a second have become 75 by the
  // halfway point.
  mix(out, crackle(kSeconds, 300.0, 4000.0, 66), 0.0, 1.0f);
  return out;
}

Buffer missileLaunch() {
  NoiseParams pop;
  pop.seconds = 0.03;
  pop.mode = FilterMode::Band;
  pop.cutoff = {1200.0, 1200.0};
  pop.levelAt = [](double t) { return strike(t, 0.008); };
  pop.seed = 67;
  Buffer out = noise(pop);
  NoiseParams rocket;
  rocket.seconds = 0.7;
  rocket.mode = FilterMode::Low;
  rocket.cutoff = {700.0, 4500.0, 0.6};
  rocket.q = 1.2;
  rocket.levelAt = [](double t) { return hump(t / 0.7, 0.2); };
  rocket.seed = 68;
  // Starts 10 ms into the pop, so the ignition is heard first. The rocket's 0.7 s then sets the
  // total length at about 0.71 s.
  mix(out, noise(rocket), 0.01, 0.9f);
  ToneParams fwoosh;
  fwoosh.wave = Wave::Triangle;
  fwoosh.seconds = 0.5;
  fwoosh.pitch = {200.0, 650.0};
  fwoosh.levelAt = [](double t) { return hump(t / 0.5, 0.3); };
  mix(out, tone(fwoosh), 0.01, 0.3f);
  return out;
}

}  // namespace sfx
