// Stars, power-ups and upgrades: bright and rising. Refusals: low and flat.
#include "sounds.h"
#include "synth.h"

namespace sfx {

namespace {

// A bell strike: a sine with a faint inharmonic overtone and a thin chip edge.
Buffer bell(double hz, double tau) {
  // The fixed seed 41 gives metallic the same starting phases for each bell, so bells differ only
  // in pitch and tau.
  Buffer out = metallic(hz, {1.0, 2.76, 5.4}, tau, 41);
  ToneParams edge;
  edge.wave = Wave::Square;
  edge.duty = 0.125f;
  // The edge stops inside the ring of the body, which metallic makes five tau long: with tau 0.18
  // that is 0.54 s of 0.9 s.
  edge.seconds = tau * 3.0;
  edge.pitch = {hz, hz};
  edge.levelAt = [tau](double t) { return strike(t, tau * 0.5); };
  edge.lowpassHz = 6000.0;
  mix(out, tone(edge), 0.0, 0.25f);
  return out;
}

}  // namespace

Buffer upgradePlane() {
  ToneParams note;
  note.wave = Wave::Square;
  note.duty = 0.25f;
  note.seconds = 0.045;
  note.env = {0.002, 0.04, 0.5, 0.08};
  note.lowpassHz = 6500.0;
  // Each note is held 0.045 s with a 0.08 s release, so it overlaps the next one 0.055 s later.
  // The seventh starts at 6 * 0.055 = 0.33 s, before both bells.
  Buffer out = arpeggio({523.3, 659.3, 784.0, 1046.5, 1318.5, 1568.0, 2093.0}, 0.055, note);
  mix(out, bell(2093.0, 0.18), 0.39, 0.8f);
  mix(out, bell(3136.0, 0.12), 0.45, 0.5f);
  echo(out, 0.09, 0.3f, 0.35f);
  return out;
}

Buffer collectStar() {
  Buffer out = bell(1568.0, 0.05);
  // The first bell lasts 5 * 0.05 = 0.25 s, so it still rings under this one.
  mix(out, bell(2349.3, 0.16), 0.065, 1.0f);
  return out;
}

Buffer collectPowerUp() {
  ToneParams note;
  note.wave = Wave::Square;
  note.duty = 0.25f;
  note.seconds = 0.03;
  note.env = {0.001, 0.03, 0.6, 0.03};
  note.lowpassHz = 6000.0;
  Buffer out = arpeggio({392.0, 523.3, 659.3, 784.0, 1046.5, 1318.5}, 0.035, note);
  // Copied for its wave, duty and filter. It enters at 0.21 s = 6 * 0.035, just where a seventh
  // arpeggio note would fall.
  ToneParams held = note;
  held.seconds = 0.2;
  held.pitch = {1568.0, 1568.0};
  held.env = {0.002, 0.05, 0.7, 0.12};
  held.vibratoHz = 14.0;
  held.vibratoSemitones = 0.4;
  mix(out, tone(held), 0.21);
  ToneParams sweep;
  sweep.wave = Wave::Triangle;
  sweep.seconds = 0.25;
  sweep.pitch = {200.0, 800.0};
  sweep.env = {0.005, 0.1, 0.6, 0.05};
  mix(out, tone(sweep), 0.0, 0.5f);
  return out;
}

Buffer activateWeapon() {
  ToneParams charge;
  charge.wave = Wave::Square;
  charge.duty = 0.3f;
  charge.seconds = 0.22;
  charge.pitch = {150.0, 900.0, 0.7};
  charge.env = {0.003, 0.05, 0.8, 0.02};
  charge.lowpassHz = 4000.0;
  Buffer out = tone(charge);
  ToneParams chirp;
  chirp.wave = Wave::Square;
  chirp.duty = 0.5f;
  chirp.seconds = 0.06;
  chirp.pitch = {1400.0, 2100.0};
  chirp.env = {0.001, 0.03, 0.6, 0.08};
  chirp.lowpassHz = 6000.0;
  // The charge is held 0.22 s and released over 0.02 s, so its tail covers the chirp's first 10
  // ms.
  mix(out, tone(chirp), 0.23);
  mix(out, metallic(1200.0, {1.0, 1.5, 2.25}, 0.04, 42), 0.22, 0.6f);
  return out;
}

Buffer notEnoughStars() {
  ToneParams s;
  s.wave = Wave::Square;
  s.duty = 0.5f;
  s.seconds = 0.09;
  s.pitch = {329.6, 329.6};
  s.env = {0.003, 0.04, 0.7, 0.03};
  s.lowpassHz = 2500.0;
  Buffer out = tone(s);
  // The second note reuses what is not reset here. The first ends at 0.09 + 0.03 = 0.12 s, leaving
  // a 20 ms gap before 0.14 s.
  s.seconds = 0.17;
  s.pitch = {261.6, 233.1, 3.0};
  s.env.release = 0.06;
  mix(out, tone(s), 0.14);
  return out;
}

Buffer noMoreWeapons() {
  Buffer out;
  for (int i = 0; i < 2; ++i) {
    ToneParams buzz;
    buzz.wave = Wave::Saw;
    buzz.seconds = 0.12;
    buzz.pitch = {98.0, 96.0};
    buzz.env = {0.003, 0.03, 0.9, 0.03};
    buzz.lowpassHz = 2200.0;
    Buffer b = tone(buzz);
    buzz.pitch = {104.0, 101.0};
    // The second saw runs 6 Hz above the first, closing to 5 Hz, so the pair beats roughly.
    mix(b, tone(buzz), 0.0);
    buzz.wave = Wave::Square;
    buzz.pitch = {49.0, 48.0};
    mix(b, tone(buzz), 0.0, 0.6f);
    // A buzz lasts 0.12 + 0.03 = 0.15 s, so a 0.17 s step leaves them apart. The first goes into
    // an empty buffer, which mix has to lengthen.
    mix(out, b, 0.17 * i);
  }
  softClip(out, 1.5f);
  return out;
}

}  // namespace sfx
