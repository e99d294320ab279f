// The stage-clear fanfare and the game-over lament, played by the music's band.
#include "band.h"
#include "sounds.h"

namespace sfx {

// Writes each tune as a two-bar Song, renders it unlooped so that the last notes ring out, mixes
// it down to mono and fades it out at a fixed length. Both tunes land their final note on bar 1,
// since eight tokens of two steps fill the 16 steps of bar 0.
Buffer stageClear() {
  Song song(160.0, 2);
  const Band band = addBand(song);
  song.notes(band.lead, 0, "C5 E5 G5 C6 | E6 . D6 E6 | G6 - - -", 2);
  song.notes(band.counter, 0, "G4 C5 E5 G5 | C6 . B5 C6 | E6 - - -", 2, 0.9f);
  song.notes(band.bass, 0, "C3 - G2 - | C3 - G2 B2 | C3 - - -", 2);
  song.chords(band.chords, 1, "C", 8, "x-------", 4);
  song.hits(band.kick, 0, 1, "X...x...x...x...");
  song.hits(band.snare, 0, 1, "....x.......xoxX");
  song.hits(band.kick, 1, 1, "X...............");
  song.hits(band.crash, 1, 1, "X...............");
  Buffer out = mono(song.render(false));
  endAt(out, 2.6, 0.35);
  return out;
}

Buffer gameOver() {
  Song song(144.0, 2);
  // Only the lead and chords are replaced; the other voices keep their defaults.
  BandVoices voices;
  voices.lead = pulseLead(0.5f, 0.35);
  voices.chords = pad();
  const Band band = addBand(song, voices);
  song.notes(band.lead, 0, "E5 - D5 - | C5 - B4 - | A4 - - -", 2);
  song.notes(band.bass, 0, "A2 - G2 - | F2 - E2 - | A2 - - -", 2);
  // Four steps per chord match the four-step pattern, so each chord is struck once, and the
  // closing "-" strikes Am again.
  song.chords(band.chords, 0, "Am G F E Am -", 4, "x---", 4);
  song.hits(band.kick, 1, 1, "X...............");
  Buffer out = mono(song.render(false));
  endAt(out, 2.7, 0.3);
  return out;
}

}  // namespace sfx
