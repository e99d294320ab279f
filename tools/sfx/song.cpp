/*
 * Collects note events on a grid of steps and renders them to stereo. The notes, hits and chords
 * calls parse their text and append events to a track; render then plays each event through its
 * track's instrument into a lane, adds that lane's echo and sums the lanes. Times stay in steps
 * until render converts them to seconds, and malformed text throws ScoreError while the song is
 * being written.
 */
#include "song.h"

#include <algorithm>
#include <string>

#include "notes.h"
#include "oscillator.h"

namespace sfx {

namespace {

float hitVelocity(char c) {
  switch (c) {
    case 'X':
      return 1.0f;
    case 'x':
      return 0.75f;
    case 'o':
      return 0.4f;
    case '.':
      return 0.0f;
    default:
      throw ScoreError(std::string("unknown hit \"") + c + "\"");
  }
}

// Pattern characters without the spaces and bar lines that group them for the reader.
std::string steps(std::string_view pattern) {
  std::string out;
  for (char c : pattern) {
    if (c != ' ' && c != '|') out += c;
  }
  // Callers index the result modulo its size, so an empty pattern would divide by zero.
  if (out.empty()) throw ScoreError("empty pattern");
  return out;
}

// MIDI notes of `chord` for a pattern character, or nothing for a rest.
std::vector<int> chordTones(const Chord& chord, char c, int octave) {
  const int root = 12 * (octave + 1) + chord.root;
  auto tone = [&](std::size_t i) {
    // A tone the chord lacks becomes the octave, so '7' on a plain triad plays the root twelve
    // semitones up.
    return root + (i < chord.intervals.size() ? chord.intervals[i] : 12);
  };
  switch (c) {
    case 'x': {
      // Close voicing around the octave's G, so that chord changes move by small steps.
      const int centre = 12 * (octave + 1) + 7;
      std::vector<int> out;
      for (int interval : chord.intervals) {
        // Each tone moves by octaves on its own into the twelve notes from centre - 6 to centre +
        // 5. In octave 4 that is 61 to 72: C gives 72, 64, 67 and Am gives 69, 72, 64, sharing two
        // notes.
        int n = chord.root + interval;
        while (n < centre - 6) n += 12;
        while (n >= centre + 6) n -= 12;
        out.push_back(n);
      }
      return out;
    }
    case 'R':
      return {tone(0)};
    case '3':
      return {tone(1)};
    case '5':
      return {tone(2)};
    case '7':
      return {tone(3)};
    case 'O':
      return {root + 12};
    default:
      throw ScoreError(std::string("unknown chord pattern step \"") + c + "\"");
  }
}

}  // namespace

// Takes a bar as four beats whatever the step count: 150 bpm with 16 steps gives 60 / 150 / 4 =
// 0.1 s a step.
Song::Song(double bpm, int bars, int stepsPerBar)
    : stepSeconds_(60.0 / bpm / (stepsPerBar / 4.0)), bars_(bars), stepsPerBar_(stepsPerBar) {}

// The returned index is the handle the writing calls expect.
int Song::addTrack(Instrument instrument, TrackMix mix) {
  tracks_.push_back(Track{std::move(instrument), mix, {}});
  return static_cast<int>(tracks_.size()) - 1;
}

Song::Track& Song::trackAt(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) {
    throw ScoreError("no track " + std::to_string(track));
  }
  return tracks_[static_cast<std::size_t>(track)];
}

void Song::notes(int track, int bar, std::string_view score, int stepsPerToken, float velocity) {
  Track& t = trackAt(track);
  double at = barStep(bar);
  bool sounding = false;
  for (std::string_view token : scoreTokens(score)) {
    if (token == "-") {
      // Lengthens the latest note. After a rest, or before the first note, a hold just passes the
      // time.
      if (sounding) t.events.back().steps += stepsPerToken;
    } else if (token == ".") {
      sounding = false;
    } else {
      t.events.push_back(
          {at, static_cast<double>(stepsPerToken), midiToHz(parseNote(token)), velocity});
      sounding = true;
    }
    at += stepsPerToken;
  }
}

// Repeats the pattern from the starting bar until the given bars are full, cutting off a last
// partial repeat.
void Song::hits(int track, int bar, int bars, std::string_view pattern) {
  Track& t = trackAt(track);
  const std::string grid = steps(pattern);
  const int count = bars * stepsPerBar_;
  for (int i = 0; i < count; ++i) {
    const float v = hitVelocity(grid[static_cast<std::size_t>(i) % grid.size()]);
    // Rests leave no event. The frequency is 0 because the drum voices ignore it.
    if (v > 0.0f) t.events.push_back({barStep(bar) + i, 1.0, 0.0, v});
  }
}

void Song::chords(int track, int bar, std::string_view progression, int stepsPerChord,
                  std::string_view pattern, int octave, float velocity) {
  Track& t = trackAt(track);
  std::vector<Chord> perStep;
  for (std::string_view token : scoreTokens(progression)) {
    // A hold copies the previous chord, so there must be one.
    if (token == "-" && perStep.empty()) throw ScoreError("progression starts with a hold");
    const Chord chord = token == "-" ? perStep.back() : parseChord(token);
    // Spreads the progression to one chord per step, so the loop below can look up harmony and
    // pattern with the same index.
    perStep.insert(perStep.end(), static_cast<std::size_t>(stepsPerChord), chord);
  }
  const std::string grid = steps(pattern);
  // Marks where the latest strike's events begin. An 'x' adds several at once, and a hold must
  // lengthen all of them.
  std::size_t lastStart = t.events.size();
  bool sounding = false;
  for (std::size_t i = 0; i < perStep.size(); ++i) {
    // The pattern runs on across chord changes instead of restarting, and a hold that crosses a
    // change keeps sounding the old chord.
    const char c = grid[i % grid.size()];
    if (c == '-') {
      if (sounding) {
        for (std::size_t e = lastStart; e < t.events.size(); ++e) t.events[e].steps += 1.0;
      }
      continue;
    }
    sounding = c != '.';
    if (!sounding) continue;
    lastStart = t.events.size();
    for (int note : chordTones(perStep[i], c, octave)) {
      t.events.push_back({barStep(bar) + static_cast<double>(i), 1.0, midiToHz(note), velocity});
    }
  }
}

std::size_t Song::loopSamples() const {
  return samplesIn(static_cast<double>(bars_ * stepsPerBar_) * stepSeconds_);
}

Stereo Song::render(bool loop) const {
  Stereo master;
  for (const Track& track : tracks_) {
    Stereo lane;
    for (const Event& e : track.events) {
      const Buffer note = track.instrument(e.hz, e.steps * stepSeconds_, e.velocity);
      // Each position is computed from the song's start, so rounding to whole samples does not
      // build up over the tune.
      mixAt(lane, note, samplesIn(e.step * stepSeconds_), 1.0f, track.mix.pan);
    }
    // Runs after the lane's notes are all mixed, so they share one echo and other tracks stay dry.
    if (track.mix.echoWet > 0.0f) {
      echo(lane, track.mix.echoSteps * stepSeconds_, track.mix.echoFeedback, track.mix.echoWet,
           true);
    }
    mixAt(master, lane, std::size_t{0}, track.mix.gain);
  }
  const std::size_t length = std::max(master.left.size(), master.right.size());
  // Pads the shorter channel with silence so both have equal length before folding.
  master.left.resize(length, 0.0f);
  master.right.resize(length, 0.0f);
  // Comes last so that the release and echo tails of every lane are already in the master.
  if (loop) foldInto(master, loopSamples());
  return master;
}

}  // namespace sfx
