// Boss fight: tense D minor, chromatic turns, sixteenth-note bass and a double-time kick.
#include "band.h"
#include "music.h"

namespace sfx {

// An eight-bar verse and an eight-bar chorus. Melody tokens last two steps, so eight of them fill
// a bar of sixteen. Both halves end on A, which pulls back to D minor at the chorus-to-verse seam
// when the tune loops.
Stereo bossMusic() {
  Song song(168.0, 16);
  BandVoices voices;
  voices.lead = pulseLead(0.5f);
  voices.chords = pad();
  const Band band = addBand(song, voices);
  constexpr const char* kVerse = "Dm Dm Bb A Dm Dm Gm A";
  constexpr const char* kChorus = "Bb C Dm Dm Bb C A A";

  song.notes(band.lead, 0,
             "D5 - F5 - A5 - G#5 - | A5 - - - F5 - D5 - | D5 - F5 - Bb5 - A5 - | "
             "C#6 - - - A5 - E5 - | D5 - F5 - A5 - D6 - | C6 - A5 - F5 - A5 - | "
             "Bb5 - A5 - G5 - F5 - | E5 - - - C#5 - E5 -",
             2);
  song.notes(band.lead, 8,
             "F5 F5 . F5 Bb5 - A5 - | G5 G5 . G5 C6 - Bb5 - | A5 - D6 - A5 - F5 - | "
             "D6 - - - - - . . | F6 - D6 - Bb5 - D6 - | E6 - C6 - G5 - C6 - | "
             "C#6 - E6 - A5 - C#6 - | E6 - D6 - C#6 - A5 -",
             2);
  for (int bar : {0, 8}) {
    const char* chords = bar == 0 ? kVerse : kChorus;
    // One strike and fifteen holds sustain each chord for its whole bar.
    song.chords(band.chords, bar, chords, 16, "x---------------", 4);
    song.chords(band.bass, bar, chords, 16, "R.ROR.ROR.ROR.R5", 2);
    song.chords(band.counter, bar, chords, 16, "5R5R5R5R5R5R5R5R", 4, bar == 0 ? 0.5f : 0.8f);
    song.hits(band.snare, bar, 7, "....X..o....X.o.");
    // The main snare pattern covers seven bars so that this fill can have the eighth without
    // doubling it.
    song.hits(band.snare, bar + 7, 1, "....X...XoXoXXXX");
    song.hits(band.crash, bar, 1, "X...............");
  }
  song.hits(band.kick, 0, 8, "X..xX...X..xX...");
  // The chorus kick lands on every second step, eight hits a bar against the verse's six.
  song.hits(band.kick, 8, 8, "X.x.X.x.X.x.X.x.");
  song.hits(band.hat, 0, 16, "xoxoxoxoxoxoxoxo");
  return song.render(true);
}

}  // namespace sfx
