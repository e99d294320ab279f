// Comic pages: light F major tiptoe, mallet tune over an oom-pah of bass and chords.
#include "band.h"
#include "music.h"

namespace sfx {

// Twelve bars in three four-bar phrases. A chord token covers eight steps, so two make a bar, and
// a hold token stretches a chord to a full one.
Stereo comicMusic() {
  Song song(104.0, 12);
  BandVoices voices;
  voices.lead = mallet();
  voices.snare = rim();
  voices.hat = shaker();
  const Band band = addBand(song, voices);
  constexpr const char* kChords = "F - Dm - Gm - C - | F - Dm - Bb C F - | Bb - F - G7 - C7 -";

  song.notes(band.lead, 0,
             "F5 . A5 . C6 . A5 . | D6 . . C6 A5 . F5 . | G5 . Bb5 . D6 . Bb5 . | "
             "C6 - . . E5 F5 G5 . | F5 . A5 . C6 . A5 . | D6 . . C6 A5 . F5 . | "
             "Bb5 . D6 . C6 . E6 . | F6 - . . C6 . . . | D6 . C6 . Bb5 . A5 . | "
             "C6 - A5 - F5 . . . | B5 . D6 . F6 . D6 . | E6 - C6 - Bb5 . G5 .",
             2, 1.3f);
  song.chords(band.bass, 0, kChords, 8, "R...5...", 2);
  // Chords fall on steps 2 and 6, between the bass notes on 0 and 4, which makes the oom-pah.
  song.chords(band.chords, 0, kChords, 8, "..x...x.", 4, 0.8f);
  // Repeats the progression's last four bars, so it must change along with kChords.
  song.chords(band.counter, 8, "Bb - F - G7 - C7 -", 8, "R.5.O.5.", 4, 0.6f);
  song.hits(band.kick, 0, 12, "X.......x.......");
  song.hits(band.snare, 0, 11, "....x.......x...");
  song.hits(band.snare, 11, 1, "....x.......x.xx");
  song.hits(band.hat, 0, 12, "x.o.x.o.x.o.x.o.");
  return song.render(true);
}

}  // namespace sfx
