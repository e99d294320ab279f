// The band every tune and jingle is played by: chip-style leads and bass, chords, a drum kit.
#pragma once

#include "song.h"

namespace sfx {

// Pulse-wave lead; vibrato fades in on long notes.
Instrument pulseLead(float duty, double release = 0.08);
// Round, slightly buzzy bass that still carries on small speakers.
Instrument chipBass();
// Soft detuned-saw chords.
Instrument pad();
// Short square chord stabs.
Instrument stab();
// Struck mallet: a sine with a bright partial that dies quickly.
Instrument mallet(double partialRatio = 4.0, double tau = 0.25);
// Plucked thin pulse for arpeggios.
Instrument pluck();

Instrument kick();
Instrument snare();
Instrument closedHat();
Instrument openHat();
Instrument clap();
Instrument crash();
Instrument rim();
Instrument shaker();
Instrument tom(double hz);

}  // namespace sfx
