/*
 * Renders each building block into a new Buffer, or reworks a given one in place. tone and noise
 * are the general generators, running source, filter and level sample by sample; thump and whoosh
 * only fill in their parameters, and arpeggio calls tone once per pitch. metallic and crackle have
 * loops of their own, and explosion layers several blocks before clipping the sum. Random sources
 * are built afresh in each call from the seed passed in, and nothing is kept between calls.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {

// Every generated part ends on a short fade so that cutting it off never clicks.
constexpr double kEndFade = 0.003;

}  // namespace

Buffer tone(const ToneParams& params) {
  // A level curve has no release, so the buffer is just the held time; an envelope needs room for
  // its release as well.
  const double length = params.levelAt ? params.seconds : params.env.length(params.seconds);
  Buffer out(samplesIn(length));
  Oscillator osc(params.wave, params.duty, params.seed);
  // The filter is built even when unused, and 1.0 merely gives it a valid cutoff; the loop skips
  // it when lowpassHz is 0.
  OnePole smooth(params.lowpassHz > 0.0 ? params.lowpassHz : 1.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    // Sweeps are read by fraction of the held time, so seconds must not be 0. In the release the
    // fraction passes 1: at 0.15 s of a 0.12 s note it is 1.25.
    double hz = params.pitchAt ? params.pitchAt(t) : params.pitch.at(t / params.seconds);
    if (params.vibratoSemitones > 0.0) {
      hz = transpose(hz, params.vibratoSemitones * std::sin(2.0 * kPi * params.vibratoHz * t));
    }
    float s = osc.next(hz);
    if (params.lowpassHz > 0.0) s = smooth.lowpass(s);
    const double level = params.levelAt ? params.levelAt(t) : params.env.at(t, params.seconds);
    out[i] = static_cast<float>(s * level);
  }
  fadeOut(out, kEndFade);
  return out;
}

Buffer noise(const NoiseParams& params) {
  const double length = params.levelAt ? params.seconds : params.env.length(params.seconds);
  Buffer out(samplesIn(length));
  const std::size_t period = samplesIn(params.repeatSeconds);
  Oscillator source(Wave::Noise, 0.5f, params.seed);
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = secondsOf(i);
    // Rebuilding the source from the same seed replays the same noise. The filter is not reset, so
    // its memory carries over the join; the first round therefore differs from later ones, which
    // is why settledLoop drops it.
    if (period > 0 && i % period == 0) source = Oscillator(Wave::Noise, 0.5f, params.seed);
    // The cutoff is refreshed every 16 samples to save work. Sample 0 is included, so the filter
    // is set before its first use.
    if (i % 16 == 0) {
      filter.set(params.cutoffAt ? params.cutoffAt(t) : params.cutoff.at(t / params.seconds),
                 params.q);
    }
    const float s = filter.process(source.next(params.grainHz), params.mode);
    const double level = params.levelAt ? params.levelAt(t) : params.env.at(t, params.seconds);
    out[i] = static_cast<float>(s * level);
  }
  fadeOut(out, kEndFade);
  return out;
}

Buffer thump(double fromHz, double toHz, double seconds) {
  ToneParams params;
  params.wave = Wave::Sine;
  params.seconds = seconds;
  params.pitch = {fromHz, toHz, 0.5};
  params.levelAt = [seconds](double t) { return strike(t, seconds / 3.0, 0.001); };
  return tone(params);
}

Buffer metallic(double hz, std::initializer_list<double> ratios, double tau, std::uint64_t seed) {
  Rng rng(seed);
  Buffer out(samplesIn(tau * 5.0), 0.0f);
  for (double ratio : ratios) {
    const double f = hz * ratio;
    const double phase = rng.uniform() * 2.0 * kPi;
    // Higher partials die sooner: a ratio of 4 rings half as long as a ratio of 1. Ratios must be
    // above 0. Phases are drawn in list order, so reordering the ratios changes the sound.
    const double decay = tau / std::sqrt(ratio);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = secondsOf(i);
      out[i] += static_cast<float>(std::sin(2.0 * kPi * f * t + phase) * strike(t, decay) /
                                   static_cast<double>(ratios.size()));
    }
  }
  // Fades over the last fifth of the buffer, since the ring has not quite reached zero after five
  // tau.
  fadeOut(out, tau);
  return out;
}

Buffer crackle(double seconds, double perSecond, double brightnessHz, std::uint64_t seed) {
  Rng rng(seed);
  Buffer out(samplesIn(seconds), 0.0f);
  Svf filter(brightnessHz, 1.5);
  double click = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(out.size());
    const double rate = perSecond * (1.0 - u) * (1.0 - u);
    // The hourly-style rate is turned into a chance per sample. At 40 a second the halfway rate is
    // 40 * 0.5 * 0.5 = 10. A new click replaces what is left of the last one.
    if (rng.chance(rate / kSampleRate)) click = rng.range(0.4, 1.0) * (rng.chance(0.5) ? 1 : -1);
    out[i] = filter.process(static_cast<float>(click), FilterMode::Band);
    // Each click is a short decaying pulse, down to about 0.43 of its height after ten samples.
    click *= 0.92;
  }
  fadeOut(out, kEndFade);
  return out;
}

Buffer whoosh(double seconds, Sweep centre, double peak, double q, std::uint64_t seed) {
  NoiseParams params;
  params.seconds = seconds;
  params.mode = FilterMode::Band;
  params.cutoff = centre;
  params.q = q;
  params.levelAt = [seconds, peak](double t) { return hump(t / seconds, peak); };
  params.seed = seed;
  return noise(params);
}

void randomGate(Buffer& b, double minSeconds, double maxSeconds, double openChance, float shutLevel,
                std::uint64_t seed) {
  Rng rng(seed);
  OnePole smooth(400.0);  // rounds the gate's edges so that they tick rather than click
  float target = 1.0f;
  std::size_t next = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    // next starts at 0, so the first sample already draws a state. Two stretches in a row may draw
    // the same state and join into a longer one.
    if (i >= next) {
      target = rng.chance(openChance) ? 1.0f : shutLevel;
      next = i + samplesIn(rng.range(minSeconds, maxSeconds));
    }
    b[i] *= smooth.lowpass(target);
  }
}

Buffer arpeggio(const std::vector<double>& hz, double step, ToneParams note) {
  Buffer out;
  for (std::size_t i = 0; i < hz.size(); ++i) {
    note.pitch = {hz[i], hz[i]};
    // note is the caller's copy, so changing it here is harmless outside. A new seed per note
    // keeps noise-based notes from being identical.
    note.seed += 1;
    mix(out, tone(note), step * static_cast<double>(i));
  }
  return out;
}

Buffer settledLoop(double seconds, const std::function<Buffer(double length)>& make) {
  // A little extra so that the parts' closing fades fall outside the kept half.
  const std::size_t length = samplesIn(seconds);
  Buffer twice = make(2.0 * seconds + 0.05);
  // Cuts off the extra, or pads with silence if make returned too little, so the kept half is
  // exactly length samples.
  twice.resize(2 * length, 0.0f);
  return Buffer(twice.begin() + static_cast<std::ptrdiff_t>(length), twice.end());
}

Buffer explosion(const BoomParams& params) {
  const double s = params.seconds;
  Buffer out = thump(params.thumpHz, params.thumpHz * 0.35, s * 0.6);

  NoiseParams body;
  body.seconds = s;
  body.cutoff = {params.brightnessHz, 90.0, 0.45};
  body.q = 0.9;
  body.levelAt = [s](double t) { return strike(t, s * 0.22, 0.003); };
  body.seed = params.seed;
  mix(out, noise(body), 0.0, 0.9f);

  // Copies the body's length and q. The seeds + 1 and + 2 give grit and crackle random streams of
  // their own.
  NoiseParams grit = body;
  grit.grainHz = 2500.0;
  grit.cutoff = {params.brightnessHz * 1.5, 400.0, 0.6};
  grit.levelAt = [s](double t) { return strike(t, s * 0.12, 0.002); };
  grit.seed = params.seed + 1;
  mix(out, noise(grit), 0.0, 0.35f);

  if (params.cracklePerSecond > 0.0) {
    // The late start makes the result slightly longer than s: 0.8 s becomes 0.824 s.
    mix(out, crackle(s, params.cracklePerSecond, 2500.0, params.seed + 2), s * 0.03, 0.5f);
  }
  softClip(out, params.drive);
  return out;
}

}  // namespace sfx
