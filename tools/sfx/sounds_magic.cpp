// Shimmers: the logo's glow and the plane coming back to life.
#include <cmath>

#include "sounds.h"
#include "synth.h"

namespace sfx {

namespace {

// Bell-like pings at random times and notes of a bright major pentatonic, swelling to `peak`.
Buffer twinkles(double seconds, int count, double lowNote, double peak, std::uint64_t seed) {
  static constexpr double kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
  Rng rng(seed);
  Buffer out;
  for (int i = 0; i < count; ++i) {
    // Pings start in the first 80% of the time, by 1.2 s of 1.5, which leaves the rest for their
    // ring.
    const double at = rng.range(0.0, seconds * 0.8);
    // uniform() has to stay below 1 for the index to end at 9, the last of the ten steps. A
    // lowNote of 84 gives MIDI notes 84 to 105.
    const double hz = midiToHz(lowNote + kSteps[static_cast<std::size_t>(rng.uniform() * 10)]);
    const auto gain = static_cast<float>(0.3 + 0.7 * hump(at / seconds, peak));
    mix(out, metallic(hz, {1.0, 2.01, 3.99}, rng.range(0.06, 0.14), rng.next()), at, gain);
  }
  return out;
}

}  // namespace

Buffer logoGlow() {
  constexpr double kSeconds = 1.5;
  Buffer out;
  // A soft major-seventh chord swelling and fading under the sparkles.
  for (double hz : {1046.5, 1318.5, 1568.0, 1975.5}) {
    ToneParams s;
    s.wave = Wave::Sine;
    s.seconds = kSeconds;
    s.pitch = {hz, hz};
    // Higher voices waver faster, from about 5 to 6 Hz, so the chord shimmers rather than pulsing
    // as one.
    s.vibratoHz = 4.0 + hz / 1000.0;
    s.vibratoSemitones = 0.08;
    s.levelAt = [](double t) { return hump(t / kSeconds, 0.35); };
    mix(out, tone(s), 0.0, 0.22f);
  }
  mix(out, twinkles(kSeconds, 22, 84.0, 0.35, 51), 0.0, 0.6f);
  mix(out, whoosh(kSeconds, {3000.0, 9000.0, 0.8}, 0.35, 1.5, 52), 0.0, 0.25f);
  // Comes last so that the fade covers every layer.
  endAt(out, kSeconds, 0.2);
  return out;
}

Buffer planeResurrect() {
  constexpr double kSeconds = 1.5;
  Buffer out = whoosh(kSeconds, {300.0, 6000.0, 1.3}, 0.75, 1.8, 53);
  ToneParams rise;
  rise.wave = Wave::Triangle;
  rise.seconds = kSeconds;
  rise.pitch = {220.0, 1760.0, 1.2};
  rise.vibratoHz = 7.0;
  rise.vibratoSemitones = 0.15;
  rise.levelAt = [](double t) { return hump(t / kSeconds, 0.8); };
  mix(out, tone(rise), 0.0, 0.5f);
  ToneParams note;
  note.wave = Wave::Square;
  note.duty = 0.25f;
  note.seconds = 0.05;
  note.env = {0.002, 0.04, 0.5, 0.1};
  note.lowpassHz = 6000.0;
  // note carries no pitch, as the list supplies it. Seven notes 0.09 s apart start from 0.7 to
  // 1.24 s, before the closing fade begins at 1.35 s.
  mix(out, arpeggio({523.3, 659.3, 784.0, 1046.5, 1318.5, 1568.0, 2093.0}, 0.09, note), 0.7, 0.4f);
  mix(out, twinkles(0.6, 10, 88.0, 0.5, 54), 0.7, 0.5f);
  endAt(out, kSeconds, 0.15);
  return out;
}

}  // namespace sfx
