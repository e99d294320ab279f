// In flight: driving A minor with an eighth-note bass and four-on-the-floor kick.
#include "band.h"
#include "music.h"

namespace sfx {

// Verse and chorus of eight bars each. At sixteen steps to the bar, 150 bpm makes a step 60 / 150
// / 4 = 0.1 s, a bar 1.6 s and the loop 25.6 s.
Stereo gameplayMusic() {
  Song song(150.0, 16);
  BandVoices voices;
  voices.chords = pad();
  const Band band = addBand(song, voices);
  constexpr const char* kVerse = "Am F C G Am F G G";
  constexpr const char* kChorus = "F G Am Am F G E E";

  song.notes(band.lead, 0,
             "E5 - A5 - B5 C6 B5 A5 | C6 - - - A5 - F5 - | G5 - C6 - D6 E6 D6 C6 | "
             "D6 - - - B5 - G5 - | E5 - A5 - B5 C6 B5 A5 | C6 - - - F6 - E6 - | "
             "D6 - C6 - B5 - G5 - | B5 - - - - - . .",
             2);
  song.notes(band.lead, 8,
             "A5 . A5 . C6 . A5 . | B5 . B5 . D6 . B5 . | C6 . C6 . E6 - D6 C6 | "
             "B5 - A5 - E5 - - - | F5 - A5 - C6 - F6 - | E6 - D6 - B5 - G5 - | "
             "G#5 - B5 - E6 - D6 - | B5 - G#5 - E5 - D5 -",
             2);
  // Holds the parts whose patterns are the same in both halves; those that change for the chorus
  // are written out below.
  for (int bar : {0, 8}) {
    const char* chords = bar == 0 ? kVerse : kChorus;
    song.chords(band.chords, bar, chords, 16, "x-------x-------", 4);
    song.chords(band.bass, bar, chords, 16, "R.R.O.R.R.R.O.R.", 2);
    song.hits(band.snare, bar, 7, "....X.......X...");
    song.hits(band.snare, bar + 7, 1, "....X...X.X.XoXX");
    song.hits(band.crash, bar, 1, "X...............");
  }
  song.chords(band.counter, 0, kVerse, 16, "R.5.O.5.R.5.O.5.", 4, 0.7f);
  // Sounds on every step where the verse figure uses every second one, doubling the motion without
  // a tempo change.
  song.chords(band.counter, 8, kChorus, 16, "R35OR35OR35OR35O", 4, 0.8f);
  song.hits(band.kick, 0, 8, "X...x...X...x...");
  song.hits(band.kick, 8, 8, "X...x...X...x.x.");
  song.hits(band.hat, 0, 16, "xoxoxoxoxoxoxoxo");
  // Coincides with closed-hat hits on steps 6 and 14, so it adds to them rather than replacing
  // them.
  song.hits(band.openHat, 8, 8, "......x.......x.");
  return song.render(true);
}

}  // namespace sfx
