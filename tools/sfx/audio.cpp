/*
 * Does the arithmetic on plain sample buffers: mixing, levelling, fading, trimming, folding,
 * limiting and effects. Most functions edit the caller's buffer in place and keep nothing between
 * calls, so the order in which they are chained shapes the result. Stereo versions mostly run the
 * mono one on each channel, except where both must share one gain or, in the ping-pong echo, feed
 * each other.
 */
#include "audio.h"

#include <algorithm>
#include <cmath>

namespace sfx {

// Zero and negative times give 0, so no negative value reaches the unsigned cast; 0.05 s gives
// 2205 samples.
std::size_t samplesIn(double seconds) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double secondsOf(std::size_t samples) { return static_cast<double>(samples) / kSampleRate; }

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

void mixAt(Buffer& dst, const Buffer& src, std::size_t at, float gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void mix(Buffer& dst, const Buffer& src, double atSeconds, float gain) {
  mixAt(dst, src, samplesIn(atSeconds), gain);
}

void mixAt(Stereo& dst, const Buffer& src, std::size_t at, float gain, float pan) {
  // Maps pan from -1..1 to an angle from 0 to a quarter turn. The squares of cosine and sine add
  // up to 1, so power stays level: at centre each side gets about 0.71.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
  mixAt(dst.left, src, at, gain * static_cast<float>(std::cos(angle)));
  mixAt(dst.right, src, at, gain * static_cast<float>(std::sin(angle)));
}

void mixAt(Stereo& dst, const Stereo& src, std::size_t at, float gain) {
  mixAt(dst.left, src.left, at, gain);
  mixAt(dst.right, src.right, at, gain);
}

void scale(Buffer& b, float gain) {
  for (float& s : b) s *= gain;
}

float peakOf(const Buffer& b) {
  float peak = 0.0f;
  for (float s : b) peak = std::max(peak, std::fabs(s));
  return peak;
}

float peakOf(const Stereo& s) { return std::max(peakOf(s.left), peakOf(s.right)); }

void normalizePeak(Buffer& b, double db) {
  const float peak = peakOf(b);
  if (peak > 0.0f) scale(b, static_cast<float>(dbToGain(db) / peak));
}

void normalizePeak(Stereo& s, double db) {
  const float peak = peakOf(s);
  if (peak <= 0.0f) return;
  const auto gain = static_cast<float>(dbToGain(db) / peak);
  scale(s.left, gain);
  scale(s.right, gain);
}

void softClip(Buffer& b, float drive) {
  for (float& s : b) s = std::tanh(s * drive);
}

void softClip(Stereo& s, float drive) {
  softClip(s.left, drive);
  softClip(s.right, drive);
}

void fadeIn(Buffer& b, double seconds) {
  const std::size_t n = std::min(b.size(), samplesIn(seconds));
  for (std::size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void fadeOut(Buffer& b, double seconds) {
  const std::size_t n = std::min(b.size(), samplesIn(seconds));
  const std::size_t start = b.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    // The last factor is exactly 0, so the sound ends on silence: four samples get 0.75, 0.5, 0.25
    // and 0. With n at 0 the loop, and so the division, is skipped.
    b[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
  }
}

void endAt(Buffer& b, double seconds, double fade) {
  if (b.size() > samplesIn(seconds)) b.resize(samplesIn(seconds));
  fadeOut(b, fade);
}

void trimSilence(Buffer& b, double db) {
  const float threshold = peakOf(b) * static_cast<float>(dbToGain(db));
  auto loud = [threshold](float s) { return std::fabs(s) > threshold; };
  const auto first = std::find_if(b.begin(), b.end(), loud);
  // Silence lands here: its threshold is 0 and no sample is above it, so the buffer comes out
  // empty.
  if (first == b.end()) {
    b.clear();
    return;
  }
  const auto last = std::find_if(b.rbegin(), b.rend(), loud).base();
  b = Buffer(first, last);
}

void foldInto(Buffer& b, std::size_t length) {
  if (length == 0) return;
  // With length 4, samples 5 and 9 are both added to sample 1. Sources lie at or past length and
  // targets before it, so folding in place is sound.
  for (std::size_t i = length; i < b.size(); ++i) b[i % length] += b[i];
  b.resize(length, 0.0f);
}

void foldInto(Stereo& s, std::size_t length) {
  foldInto(s.left, length);
  foldInto(s.right, length);
}

void limit(Buffer& b, float ceiling, double attackSeconds, double releaseSeconds) {
  const std::size_t n = b.size();
  // Half the attack, since the minimum and the average below each look this far ahead and together
  // span the attack time.
  const std::size_t reach = std::max<std::size_t>(1, samplesIn(attackSeconds) / 2);
  std::vector<float> need(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float a = std::fabs(b[i]);
    need[i] = a > ceiling ? ceiling / a : 1.0f;
  }
  // The lowest gain needed anywhere within reach, then averaged over the same reach: the gain
  // glides down ahead of each peak and is still low enough when the peak arrives.
  std::vector<float> held(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t lo = i < reach ? 0 : i - reach;
    const std::size_t hi = std::min(n, i + reach + 1);
    held[i] = *std::min_element(need.begin() + static_cast<std::ptrdiff_t>(lo),
                                need.begin() + static_cast<std::ptrdiff_t>(hi));
  }
  std::vector<double> sums(n + 1, 0.0);
  for (std::size_t i = 0; i < n; ++i) sums[i + 1] = sums[i] + held[i];
  const double recover = 1.0 - std::exp(-1.0 / (releaseSeconds * kSampleRate));
  double gain = 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t lo = i < reach ? 0 : i - reach;
    const std::size_t hi = std::min(n, i + reach + 1);
    const double smooth = (sums[hi] - sums[lo]) / static_cast<double>(hi - lo);
    // Falls at once with the smoothed gain but climbs back only by a fraction of the distance to 1
    // per sample, so it never exceeds what a nearby peak allows.
    gain = std::min(smooth, gain + (1.0 - gain) * recover);
    b[i] = static_cast<float>(b[i] * gain);
  }
}

double momentaryLoudnessDb(const Buffer& b) {
  const std::size_t window = samplesIn(0.05);
  double loudest = 0.0;
  for (std::size_t start = 0; start < b.size(); start += window / 2) {
    const std::size_t end = std::min(b.size(), start + window);
    double sum = 0.0;
    for (std::size_t i = start; i < end; ++i) sum += static_cast<double>(b[i]) * b[i];
    // Divides by the full window even when the buffer ends early, so a steady 25 ms sound reads 3
    // dB quieter than a longer one of the same level.
    loudest = std::max(loudest, sum / static_cast<double>(window));
  }
  return loudest > 0.0 ? 10.0 * std::log10(loudest) : -200.0;
}

Buffer mono(const Stereo& s) {
  Buffer out(std::max(s.left.size(), s.right.size()), 0.0f);
  for (std::size_t i = 0; i < s.left.size(); ++i) out[i] += 0.5f * s.left[i];
  for (std::size_t i = 0; i < s.right.size(); ++i) out[i] += 0.5f * s.right[i];
  return out;
}

void tremolo(Buffer& b, double hz, float depth) {
  for (std::size_t i = 0; i < b.size(); ++i) {
    // Starts at 1, so the sound begins at full level; with depth 0.4 the gain swings between 1 and
    // 0.6.
    const double wobble = 0.5 + 0.5 * std::cos(2.0 * kPi * hz * secondsOf(i));
    b[i] *= static_cast<float>(1.0 - depth + depth * wobble);
  }
}

void crush(Buffer& b, int hold, int levels) {
  // Steps per unit of amplitude: 16 levels give 8, so 0.3 becomes round(2.4) / 8 = 0.25.
  const float steps = static_cast<float>(std::max(levels, 2)) / 2.0f;
  float held = 0.0f;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (i % static_cast<std::size_t>(std::max(hold, 1)) == 0) {
      held = std::round(b[i] * steps) / steps;
    }
    b[i] = held;
  }
}

namespace {

// Samples needed for a feedback line to fall 60 dB.
std::size_t echoTail(std::size_t delay, float feedback) {
  // Feedback must be below 1. At 0.5 the logarithms give 9.97, plus one for the first repeat at
  // full level: 11 delays after rounding up.
  const double repeats = feedback <= 0.0f ? 1.0 : std::log(0.001) / std::log(feedback) + 1.0;
  return delay * static_cast<std::size_t>(std::ceil(repeats));
}

}  // namespace

void echo(Buffer& b, double delaySeconds, float feedback, float wet) {
  // At least one sample, or the line would read the very value it is about to write.
  const std::size_t delay = std::max<std::size_t>(1, samplesIn(delaySeconds));
  // Kept apart because b collects the echoes below, and reading them back as input would echo them
  // again.
  const Buffer dry = b;
  b.resize(dry.size() + echoTail(delay, feedback), 0.0f);
  Buffer line(b.size(), 0.0f);
  for (std::size_t i = delay; i < b.size(); ++i) {
    const float in = i - delay < dry.size() ? dry[i - delay] : 0.0f;
    line[i] = in + feedback * line[i - delay];
    b[i] += wet * line[i];
  }
}

void echo(Stereo& s, double delaySeconds, float feedback, float wet, bool pingPong) {
  if (!pingPong) {
    echo(s.left, delaySeconds, feedback, wet);
    echo(s.right, delaySeconds, feedback, wet);
    return;
  }
  const std::size_t delay = std::max<std::size_t>(1, samplesIn(delaySeconds));
  const std::size_t dryLength = std::max(s.left.size(), s.right.size());
  s.left.resize(dryLength, 0.0f);
  s.right.resize(dryLength, 0.0f);
  Buffer sum(dryLength);
  for (std::size_t i = 0; i < dryLength; ++i) sum[i] = 0.5f * (s.left[i] + s.right[i]);
  const std::size_t length = dryLength + echoTail(delay, feedback);
  s.left.resize(length, 0.0f);
  s.right.resize(length, 0.0f);
  Buffer lineLeft(length, 0.0f);
  Buffer lineRight(length, 0.0f);
  for (std::size_t i = delay; i < length; ++i) {
    const float in = i - delay < dryLength ? sum[i - delay] : 0.0f;
    // The input enters on the left only and each line feeds the other: with feedback 0.5 the
    // repeats come left at 1, right at 0.5, left at 0.25.
    lineLeft[i] = in + feedback * lineRight[i - delay];
    lineRight[i] = feedback * lineLeft[i - delay];
    s.left[i] += wet * lineLeft[i];
    s.right[i] += wet * lineRight[i];
  }
}

}  // namespace sfx
