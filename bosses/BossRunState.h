#pragma once
// What the boss dialogs keep for a whole run, across the scene loads between stages.

// The commander's bubble: which of the three lines of a stage was drawn (the hero answers the
// same one) and, from stage 10 on, which commander speaks. Both keep their last values until the
// next bubble is set up.
struct DialogBossState {
  int versionDialog = 0;
  int randomNumber = 0;
};

// The hero's bubble and the switches around it.
struct DialogKobbinState {
  bool dialogPressed = false;  // the player holds the screen: the lines type faster
  bool kobbinCanSpeak = true;  // the tutorial keeps the hero quiet for a while
  bool noTutorial = true;      // the boss banner may call the boss in
};
