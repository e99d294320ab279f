/*
 * Adds the nine tracks to a song and returns their numbers for writing notes to. Bass, kick, open
 * hat and crash are fixed; the other five voices are the caller's, moved out of the by-value
 * argument.
 */
#include "band.h"

#include <utility>

namespace sfx {

Band addBand(Song& song, BandVoices voices) {
  Band band{};
  band.lead = song.addTrack(std::move(voices.lead), {0.42f, 0.0f, 3.0, 0.3f, 0.22f});
  band.counter = song.addTrack(std::move(voices.counter), {0.2f, 0.35f, 3.0, 0.25f, 0.15f});
  band.bass = song.addTrack(chipBass(), {0.6f, 0.0f});
  band.chords = song.addTrack(std::move(voices.chords), {0.16f, -0.3f});
  band.kick = song.addTrack(kick(), {0.7f, 0.0f});
  band.snare = song.addTrack(std::move(voices.snare), {0.6f, 0.05f});
  band.hat = song.addTrack(std::move(voices.hat), {0.4f, 0.25f});
  band.openHat = song.addTrack(openHat(), {0.3f, 0.25f});
  band.crash = song.addTrack(crash(), {0.22f, -0.2f});
  return band;
}

}  // namespace sfx
