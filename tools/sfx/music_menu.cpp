// Menu: bouncy, sunny C major, off-beat chord stabs over a root-fifth bass.
#include "band.h"
#include "music.h"

namespace sfx {

// Verse and chorus of eight bars each, played by the default voices. The chorus closes on G, which
// leads back to the opening C when the loop restarts.
Stereo menuMusic() {
  Song song(124.0, 16);
  const Band band = addBand(song);
  constexpr const char* kVerse = "C Am F G C Am Dm G";
  constexpr const char* kChorus = "F G Em Am F G C G";

  song.notes(band.lead, 0,
             "E5 . G5 . C6 - G5 . | A5 . G5 E5 - . C5 . | F5 . A5 . C6 - A5 . | "
             "G5 . F5 E5 D5 - - . | E5 . G5 . C6 - G5 . | A5 . C6 . E6 - C6 . | "
             "D6 . C6 A5 F5 - A5 . | B5 - A5 - G5 - . .",
             2);
  song.notes(band.lead, 8,
             "C6 . A5 . F5 . A5 C6 | D6 - B5 - G5 . . . | B5 . G5 . E5 . G5 B5 | "
             "C6 - A5 - E5 . . . | F5 . A5 . C6 . D6 . | E6 - D6 - B5 - G5 . | "
             "C6 - - G5 E5 - G5 . | D5 . G5 . B5 . D6 .",
             2);
  for (int bar : {0, 8}) {
    const char* chords = bar == 0 ? kVerse : kChorus;
    // Stabs on steps 2, 6, 10 and 14 fall halfway between beats.
    song.chords(band.chords, bar, chords, 16, "..x...x...x...x.", 4);
    // Each hold lengthens the note before it to two steps; the lone R on step 11 stays short and
    // pushes into the fifth.
    song.chords(band.bass, bar, chords, 16, "R-..5-..R-.R5-..", 2);
    song.hits(band.kick, bar, 8, "X.......X.x.....");
    song.hits(band.snare, bar, 7, "....X.......X...");
    song.hits(band.snare, bar + 7, 1, "....X.......XoXX");
    song.hits(band.crash, bar, 1, "X...............");
  }
  // Joins for the chorus alone, an octave above the chord stabs.
  song.chords(band.counter, 8, kChorus, 16, "R.5.O.5.R.5.O.5.", 5, 0.8f);
  song.hits(band.hat, 0, 16, "x.o.x.o.x.o.x.o.");
  song.hits(band.openHat, 8, 8, "..............x.");
  return song.render(true);
}

}  // namespace sfx
