// Building blocks the sounds are made of: tones, filtered noise, strikes, booms, whooshes.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "audio.h"
#include "envelope.h"
#include "filter.h"
#include "oscillator.h"

namespace sfx {

// A curve over time in seconds (pitch in Hz, cutoff in Hz or level 0..1).
using Curve = std::function<double(double t)>;

struct ToneParams {
  Wave wave = Wave::Square;
  double seconds = 0.2;       // held time; the release rings after it
  Sweep pitch{440.0, 440.0};  // glides over the held time
  Adsr env{};
  float duty = 0.5f;
  double vibratoHz = 0.0;
  double vibratoSemitones = 0.0;
  double lowpassHz = 0.0;  // 0 leaves the tone unfiltered
  Curve pitchAt;           // replaces `pitch` when set
  Curve levelAt;           // replaces `env` when set (length is then `seconds`)
  std::uint64_t seed = 1;
};
Buffer tone(const ToneParams& params);

struct NoiseParams {
  double seconds = 0.3;  // held time; the release rings after it
  Adsr env{};
  FilterMode mode = FilterMode::Low;
  Sweep cutoff{4000.0, 4000.0};  // glides over the held time
  double q = 0.707;
  double grainHz = kSampleRate;  // sample-and-hold rate; lower is grittier
  Curve cutoffAt;                // replaces `cutoff` when set
  Curve levelAt;                 // replaces `env` when set (length is then `seconds`)
  double repeatSeconds = 0.0;    // when set, the same noise comes round again this often
  std::uint64_t seed = 1;
};
Buffer noise(const NoiseParams& params);

// A sine dropping from `fromHz` to `toHz`, struck: the body of kicks, thuds and booms.
Buffer thump(double fromHz, double toHz, double seconds);
// Inharmonic partials `hz * ratio` ringing with time constant `tau`: clanks, bells, blades.
Buffer metallic(double hz, std::initializer_list<double> ratios, double tau, std::uint64_t seed);
// Sparse random clicks, `perSecond` at the start thinning to nothing: debris, sparks.
Buffer crackle(double seconds, double perSecond, double brightnessHz, std::uint64_t seed);
// Band-passed noise swelling to `peak` (0..1 of the length) as its centre glides.
Buffer whoosh(double seconds, Sweep centre, double peak, double q, std::uint64_t seed);
// Chops `b` into random open / shut stretches of `minSeconds`..`maxSeconds`, open with chance
// `openChance`, shut stretches kept at `shutLevel`: an electric arc striking and breaking.
void randomGate(Buffer& b, double minSeconds, double maxSeconds, double openChance, float shutLevel,
                std::uint64_t seed);
// The same note shape played once per frequency, `step` seconds apart.
Buffer arpeggio(const std::vector<double>& hz, double step, ToneParams note);

// For loops: renders `make(2 * seconds)` and keeps the second half. Material that repeats every
// `seconds` (whole cycles of every tone and wobble, repeating noise) has settled into its loop by
// then, filters included, so the last sample runs on into the first one without a seam.
Buffer settledLoop(double seconds, const std::function<Buffer(double length)>& make);

struct BoomParams {
  double seconds = 0.8;
  double thumpHz = 110.0;        // start of the sub drop
  double brightnessHz = 3000.0;  // opening cutoff of the noise body
  double cracklePerSecond = 40.0;
  float drive = 2.0f;
  std::uint64_t seed = 1;
};
Buffer explosion(const BoomParams& params);

}  // namespace sfx
