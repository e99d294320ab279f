#pragma once
// What the tutorial's script keeps while its level is played: the timeline, the next line of the
// mentor's dialog and the stage of the super-weapon lesson. Shared by the script, the tutorial's
// flight controller and its pop-up handler.

struct TutorialEventsState {
  bool timeCountStarted = false;  // the start circle was tapped: the timeline runs
  int tutorialNo = 0;             // the next dialog line
  // The super-weapon lesson: 0 not yet; 1 waiting for the finger to lift; 2 the forced step,
  // waiting for a weapon to be used; 3 a weapon was used.
  int expectingRelease = 0;
  bool releasedFinger = false;  // the finger was lifted while the lesson waited for it
};
