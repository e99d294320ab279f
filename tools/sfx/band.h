// The line-up every tune is played by, so that the music keeps one sound throughout.
#pragma once

#include "instruments.h"
#include "song.h"

namespace sfx {

struct Band {
  int lead;
  int counter;
  int bass;
  int chords;
  int kick;
  int snare;
  int hat;
  int openHat;
  int crash;
};

struct BandVoices {
  Instrument lead = pulseLead(0.25f);
  Instrument counter = pluck();
  Instrument chords = stab();
  Instrument snare = sfx::snare();
  Instrument hat = closedHat();
};

// Adds the band's tracks, balanced and panned, to `song`.
Band addBand(Song& song, BandVoices voices = {});

}  // namespace sfx
