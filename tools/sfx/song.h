// A tiny step sequencer: tracks of notes and drum hits on a grid, rendered to stereo.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "audio.h"

namespace sfx {

// Turns one note into sound: frequency (0 for drums), held seconds, velocity 0..1. The sound
// may ring past the held time.
using Instrument = std::function<Buffer(double hz, double seconds, float velocity)>;

struct TrackMix {
  float gain = 1.0f;
  float pan = 0.0f;
  double echoSteps = 0.0;  // ping-pong echo, in grid steps; 0 turns it off
  float echoFeedback = 0.35f;
  float echoWet = 0.0f;
};

class Song {
 public:
  Song(double bpm, int bars, int stepsPerBar = 16);

  int addTrack(Instrument instrument, TrackMix mix = {});

  // Note names, each lasting `stepsPerToken` steps from `bar`: "-" holds the previous note,
  // "." rests.
  void notes(int track, int bar, std::string_view score, int stepsPerToken, float velocity = 1.0f);
  // One character per step, repeated to fill `bars` bars from `bar`: 'X' accent, 'x' hit,
  // 'o' ghost, '.' nothing.
  void hits(int track, int bar, int bars, std::string_view pattern);
  // Plays a chord progression (chord names, one per `stepsPerChord` steps, "-" holds) through a
  // pattern repeated over it, one character per step: 'x' the whole chord voiced around
  // `octave`, 'R' '3' '5' '7' single chord tones from the root in `octave`, 'O' the root an
  // octave up, '-' holds what was last played, '.' rests.
  void chords(int track, int bar, std::string_view progression, int stepsPerChord,
              std::string_view pattern, int octave, float velocity = 1.0f);

  std::size_t loopSamples() const;
  // Everything the tracks play. Looped, whatever rings past the end is folded onto the start so
  // that the song repeats without a seam; otherwise the ring-out is kept.
  Stereo render(bool loop) const;

 private:
  struct Event {
    double step;
    double steps;
    double hz;
    float velocity;
  };
  struct Track {
    Instrument instrument;
    TrackMix mix;
    std::vector<Event> events;
  };

  Track& trackAt(int track);
  double barStep(int bar) const { return static_cast<double>(bar * stepsPerBar_); }

  double stepSeconds_;
  int bars_;
  int stepsPerBar_;
  std::vector<Track> tracks_;
};

}  // namespace sfx
