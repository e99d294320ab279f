#pragma once
// The highest stage the player has reached. "MaxStage" is trusted only when both of its
// shadow keys hold the same stage (each stored with its own offset); a hand-edited
// "MaxStage" therefore counts as stage 1 everywhere until a stage clear passes that.

#include <array>

namespace profile {

struct MaxStageView {
  bool present = false;       // "MaxStage" exists
  int stored = 0;             // its value
  bool shadowsAgree = false;  // both shadows exist and decode to `stored`
  int trusted = 1;            // what every reader goes by
};
MaxStageView ViewMaxStage();
int TrustedMaxStage();

// Sets "MaxStage" and both shadows to `stage` (no flush).
void WriteMaxStage(int stage);

// The progress part of a stage clear: when `currentStage` is above the trusted max stage it
// becomes the new max stage and true comes back; otherwise nothing is written. The caller
// flushes with the purse save that follows.
bool UpdateMaxStageAtStageClear(int currentStage);

}  // namespace profile
