// Menu buttons and dialog boxes: small, clean, never in the way.
#include "sounds.h"
#include "synth.h"

namespace sfx {

Buffer buttonClick() {
  ToneParams tick;
  tick.wave = Wave::Square;
  tick.seconds = 0.012;
  tick.pitch = {2200.0, 1400.0};
  // With a sustain of 0 the tick has died away after 0.0005 + 0.01 = 0.0105 s, within its held
  // 0.012 s.
  tick.env = {0.0005, 0.01, 0.0, 0.004};
  tick.lowpassHz = 7000.0;
  Buffer out = tone(tick);
  ToneParams pop;
  pop.wave = Wave::Sine;
  pop.seconds = 0.05;
  pop.pitch = {900.0, 380.0, 0.6};
  pop.env = {0.001, 0.045, 0.0, 0.01};
  mix(out, tone(pop), 0.004, 0.9f);
  return out;
}

Buffer beepSound() {
  ToneParams s;
  s.wave = Wave::Square;
  s.duty = 0.25f;
  s.seconds = 0.12;
  s.pitch = {1046.5, 1046.5};
  s.env = {0.002, 0.03, 0.75, 0.03};
  s.lowpassHz = 5000.0;
  return tone(s);
}

Buffer clickToAnswer() {
  ToneParams s;
  s.wave = Wave::Square;
  s.duty = 0.5f;
  s.seconds = 0.03;
  s.env = {0.001, 0.02, 0.3, 0.015};
  s.lowpassHz = 4500.0;
  // The step equals the held time plus the release, 0.03 + 0.015, so the second note begins as the
  // first falls silent. Pitch is left unset because arpeggio fills it in.
  return arpeggio({659.3, 987.8}, 0.045, s);
}

Buffer dialogPopupArrival() {
  ToneParams bloop;
  bloop.wave = Wave::Sine;
  bloop.seconds = 0.12;
  bloop.pitch = {240.0, 880.0, 0.6};
  bloop.env = {0.004, 0.05, 0.7, 0.07};
  Buffer out = tone(bloop);
  // Both ends of the sweep are doubled and its third value kept, so the edge stays an octave above
  // the bloop all the way up.
  ToneParams edge = bloop;
  edge.wave = Wave::Triangle;
  edge.pitch = {480.0, 1760.0, 0.6};
  mix(out, tone(edge), 0.0, 0.25f);
  mix(out, metallic(2637.0, {1.0, 2.0, 3.01}, 0.05, 31), 0.09, 0.35f);
  return out;
}

Buffer dialogTextTyping() {
  ToneParams s;
  s.wave = Wave::Square;
  s.duty = 0.125f;
  s.seconds = 0.035;
  s.pitch = {1320.0, 1250.0};
  s.env = {0.001, 0.02, 0.3, 0.015};
  s.lowpassHz = 6000.0;
  return tone(s);
}

Buffer dialogTextTypingBoss() {
  ToneParams growl;
  growl.wave = Wave::Saw;
  growl.seconds = 0.05;
  growl.pitch = {150.0, 125.0};
  growl.env = {0.002, 0.03, 0.6, 0.025};
  growl.lowpassHz = 1400.0;
  Buffer out = tone(growl);
  // This must come before the sub is mixed in, so that only the growl flutters and the low end
  // stays steady.
  tremolo(out, 55.0, 0.7f);
  ToneParams sub = growl;
  sub.wave = Wave::Square;
  // Half the growl's pitch at both ends: an octave below throughout.
  sub.pitch = {75.0, 62.5};
  sub.lowpassHz = 600.0;
  mix(out, tone(sub), 0.0, 0.6f);
  return out;
}

}  // namespace sfx
