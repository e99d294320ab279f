// Sample buffers and the operations every sound is finished with.
#pragma once

#include <cstddef>
#include <vector>

namespace sfx {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Mono samples in [-1, 1] at kSampleRate.
using Buffer = std::vector<float>;

struct Stereo {
  Buffer left;
  Buffer right;
};

// Whole samples in `seconds` (rounded to nearest).
std::size_t samplesIn(double seconds);
double secondsOf(std::size_t samples);
double dbToGain(double db);

// Adds `src * gain` into `dst` starting at sample `at`, growing `dst` when needed.
void mixAt(Buffer& dst, const Buffer& src, std::size_t at, float gain = 1.0f);
// The same, starting `atSeconds` in.
void mix(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1.0f);
// Constant-power pan: -1 is hard left, 0 centre, +1 hard right.
void mixAt(Stereo& dst, const Buffer& src, std::size_t at, float gain, float pan);
void mixAt(Stereo& dst, const Stereo& src, std::size_t at, float gain);

void scale(Buffer& b, float gain);
float peakOf(const Buffer& b);
float peakOf(const Stereo& s);
// Scales so that the loudest sample sits at `db` dBFS (silence stays silence).
void normalizePeak(Buffer& b, double db);
void normalizePeak(Stereo& s, double db);
// tanh saturation; `drive` > 1 squashes peaks and thickens the body.
void softClip(Buffer& b, float drive);
void softClip(Stereo& s, float drive);

// Linear-in-amplitude fades over the first / last `seconds`.
void fadeIn(Buffer& b, double seconds);
void fadeOut(Buffer& b, double seconds);
// Cuts `b` to `seconds`, fading out over the last `fade` seconds.
void endAt(Buffer& b, double seconds, double fade);
// Drops leading and trailing samples quieter than `db` (negative) relative to the peak.
void trimSilence(Buffer& b, double db);

// Folds everything past `length` back onto the start (ringing notes, echoes), for material that
// is periodic by construction, such as a sequenced song.
void foldInto(Buffer& b, std::size_t length);
void foldInto(Stereo& s, std::size_t length);

// Look-ahead peak limiter: holds every sample under `ceiling` with smooth gain changes (attack
// over `attackSeconds`, recovery over `releaseSeconds`) instead of clipping.
void limit(Buffer& b, float ceiling, double attackSeconds, double releaseSeconds);
// Loudest 50 ms of `b`, RMS in dBFS.
double momentaryLoudnessDb(const Buffer& b);
// Both channels averaged.
Buffer mono(const Stereo& s);
// Multiplies b by `1 - depth + depth * (0.5 + 0.5 cos)` of a `hz` wobble.
void tremolo(Buffer& b, double hz, float depth);
// Coarse chiptune grit: holds every `hold` samples and quantises to `levels` steps.
void crush(Buffer& b, int hold, int levels);
// Feedback echo; the buffer grows by the tail until it has died away.
void echo(Buffer& b, double delaySeconds, float feedback, float wet);
void echo(Stereo& s, double delaySeconds, float feedback, float wet, bool pingPong);

}  // namespace sfx
