// The goblin: his laugh, his tesla gun, his mace; and the bomb he drops.
#include <cmath>

#include "sounds.h"
#include "synth.h"

namespace sfx {

namespace {

// One sung syllable: a buzzy glottal source through three vowel resonances.
Buffer vowel(double fromHz, double toHz, double seconds, std::initializer_list<double> formants,
             std::uint64_t seed) {
  ToneParams voice;
  voice.wave = Wave::Saw;
  voice.seconds = seconds;
  voice.pitch = {fromHz, toHz};
  voice.vibratoHz = 11.0;
  voice.vibratoSemitones = 0.25;
  voice.env = {0.01, 0.03, 0.8, 0.04};
  voice.seed = seed;
  const Buffer source = tone(voice);
  Buffer out(source.size(), 0.0f);
  float weight = 1.0f;
  for (double hz : formants) {
    // A fresh filter per formant, each fed the same source, so the resonances run side by side and
    // no state leaks from one to the next.
    Svf formant(hz, 6.0);
    for (std::size_t i = 0; i < source.size(); ++i) {
      out[i] += weight * formant.process(source[i], FilterMode::Band);
    }
    // Three formants get weights 1, 0.55 and 0.3025: the upper resonances colour the vowel without
    // drowning the first.
    weight *= 0.55f;
  }
  return out;
}

// The breathy "h" before each syllable.
Buffer breath(std::uint64_t seed) {
  NoiseParams h;
  h.seconds = 0.035;
  h.mode = FilterMode::Band;
  h.cutoff = {1900.0, 1600.0};
  h.q = 1.2;
  h.env = {0.008, 0.02, 0.6, 0.01};
  h.seed = seed;
  return noise(h);
}

// A band of rocket noise with a thin whine under it. `pitch` scales every frequency but no
// duration: 1.12 sweeps the noise from 1008 to 4480 Hz, still in 0.5 s.
Buffer missile(double pitch, std::uint64_t seed) {
  NoiseParams rocket;
  rocket.seconds = 0.5;
  rocket.mode = FilterMode::Band;
  rocket.cutoff = {900.0 * pitch, 4000.0 * pitch, 0.6};
  rocket.q = 1.0;
  // hump() is given the position within the sound, so the divisor has to stay equal to
  // rocket.seconds; the whine pairs its 0.35 the same way.
  rocket.levelAt = [](double t) { return hump(t / 0.5, 0.15); };
  rocket.seed = seed;
  Buffer out = noise(rocket);
  ToneParams whine;
  whine.wave = Wave::Square;
  whine.duty = 0.25f;
  whine.seconds = 0.35;
  whine.pitch = {400.0 * pitch, 1100.0 * pitch};
  whine.levelAt = [](double t) { return hump(t / 0.35, 0.2); };
  whine.lowpassHz = 3000.0;
  mix(out, tone(whine), 0.0, 0.2f);
  return out;
}

}  // namespace

Buffer goblinLaugh() {
  // "heh-heh-heh-heeh", each syllable a little lower.
  constexpr double kStarts[] = {0.0, 0.19, 0.38, 0.58};
  constexpr double kPitches[] = {340.0, 320.0, 300.0, 285.0};
  Buffer out;
  for (std::size_t i = 0; i < 4; ++i) {
    const double length = i == 3 ? 0.24 : 0.1;
    // The breath lasts 35 ms and the vowel enters after 25, so they overlap by 10 ms. Seeds 110 to
    // 113 go to the breaths, 114 to 117 to the vowels.
    mix(out, breath(110 + i), kStarts[i], 0.35f);
    mix(out, vowel(kPitches[i], kPitches[i] * 0.88, length, {560.0, 1850.0, 2600.0}, 114 + i),
        kStarts[i] + 0.025);
  }
  return out;
}

Buffer goblinTesla() {
  constexpr double kSeconds = 0.8;
  ToneParams arc;
  arc.wave = Wave::Saw;
  arc.seconds = kSeconds;
  // Swings between 67.5 and 112.5 Hz twelve times a second.
  arc.pitchAt = [](double t) { return 90.0 * (1.0 + 0.25 * std::sin(2.0 * kPi * 12.0 * t)); };
  arc.env = {0.005, 0.15, 0.7, 0.1};
  arc.lowpassHz = 3500.0;
  Buffer out = tone(arc);
  // Gates the arc while it is alone in the buffer; the sizzle and crackle mixed in afterwards run
  // on through the gaps.
  randomGate(out, 0.01, 0.05, 0.75, 0.3f, 120);
  NoiseParams sizzle;
  sizzle.seconds = kSeconds;
  sizzle.mode = FilterMode::Band;
  sizzle.cutoff = {2500.0, 1200.0};
  sizzle.q = 1.5;
  sizzle.grainHz = 6000.0;
  sizzle.env = {0.005, 0.1, 0.6, 0.1};
  sizzle.seed = 121;
  mix(out, noise(sizzle), 0.0, 0.5f);
  mix(out, crackle(kSeconds, 220.0, 3000.0, 122), 0.0, 1.0f);
  softClip(out, 1.5f);
  return out;
}

Buffer goblinMaceHit() {
  Buffer out = thump(120.0, 45.0, 0.3);
  mix(out, metallic(310.0, {1.0, 2.1, 3.3, 4.6}, 0.1, 123), 0.0, 0.6f);
  NoiseParams smack;
  smack.seconds = 0.12;
  smack.cutoff = {3000.0, 800.0};
  smack.levelAt = [](double t) { return strike(t, 0.035); };
  smack.seed = 124;
  mix(out, noise(smack), 0.0, 0.8f);
  softClip(out, 2.0f);
  return out;
}

Buffer bombCountdown() {
  // Faster and higher towards the end.
  constexpr double kStarts[] = {0.0, 0.38, 0.68, 0.92, 1.1, 1.24, 1.34};
  Buffer out;
  // The gaps shrink from 0.38 to 0.1 s. The count here and the i == 6 test for the longer last
  // beep must both follow the length of kStarts.
  for (std::size_t i = 0; i < 7; ++i) {
    ToneParams beep;
    beep.wave = Wave::Square;
    beep.duty = 0.25f;
    beep.seconds = i == 6 ? 0.1 : 0.05;
    // One semitone up per beep: 880 Hz first, about 1245 Hz for the seventh.
    const double hz = 880.0 * std::pow(2.0, static_cast<double>(i) / 12.0);
    beep.pitch = {hz, hz};
    beep.env = {0.001, 0.02, 0.8, 0.02};
    beep.lowpassHz = 5000.0;
    mix(out, tone(beep), kStarts[i]);
  }
  return out;
}

Buffer bombLaunchMissiles() {
  Buffer out;
  for (int i = 0; i < 3; ++i) {
    // Launches at 0, 0.16 and 0.32 s overlap, since the rocket noise lasts 0.5 s; each is higher
    // and quieter than the one before. The pops take seeds 130 to 132, clear of the rockets' 125
    // to 127.
    mix(out, missile(1.0 + 0.12 * i, 125 + i), 0.16 * i, 1.0f - 0.1f * i);
    NoiseParams pop;
    pop.seconds = 0.02;
    pop.mode = FilterMode::Band;
    pop.cutoff = {1500.0, 1500.0};
    pop.levelAt = [](double t) { return strike(t, 0.006); };
    pop.seed = 130 + i;
    mix(out, noise(pop), 0.16 * i, 0.7f);
  }
  return out;
}

Buffer bombBroken() {
  NoiseParams crack;
  crack.seconds = 0.03;
  crack.mode = FilterMode::High;
  crack.cutoff = {2500.0, 2500.0};
  crack.levelAt = [](double t) { return strike(t, 0.008); };
  crack.seed = 133;
  Buffer out = noise(crack);
  mix(out, thump(180.0, 90.0, 0.1), 0.0, 0.5f);
  // Bits of casing rattling down.
  Rng rng(134);
  for (int i = 0; i < 10; ++i) {
    // The power crowds the pieces towards the start: a draw of 0.5 lands at about 0.22 s, not
    // 0.305. Later ones are quieter, the gain falling from 0.485 to 0.21.
    const double at = 0.03 + 0.55 * std::pow(rng.uniform(), 1.5);
    mix(out, metallic(rng.range(1500.0, 3500.0), {1.0, 1.7, 2.6}, 0.025, rng.next()), at,
        static_cast<float>(0.5 * (1.0 - at)));
  }
  // The fuse fizzling out with a sad deflating tone.
  ToneParams deflate;
  deflate.wave = Wave::Square;
  deflate.seconds = 0.5;
  deflate.pitch = {420.0, 80.0, 0.8};
  deflate.env = {0.01, 0.1, 0.6, 0.1};
  deflate.lowpassHz = 1800.0;
  mix(out, tone(deflate), 0.08, 0.35f);
  mix(out, whoosh(0.7, {4000.0, 2000.0}, 0.2, 1.0, 135), 0.05, 0.3f);
  return out;
}

}  // namespace sfx
