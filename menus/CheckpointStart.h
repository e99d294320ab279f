#pragma once
// Starting a run from the checkpoint pop-up, written once for the play button's component and
// for the checkpoint tiles made at run time: the price, the boss levels a later stage starts
// with, the run's setup, the star counter that takes the price, and the choice of the stage
// scene from the checkpoint starts' own shuffle bag.

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ptr.h"
#include "platform/engine/Routine.h"
#include "platform/render/Text.h"

namespace checkpoint {

inline constexpr int kPricePerStage = 200;
// Scene tiles stand for stages 1 to 25; later stages get tiles made from this template.
inline constexpr int kSceneTiles = 25;
inline constexpr const char* kTileTemplate = "Menus/CheckpointX";
inline constexpr const char* kGridName = "Checkpoints";
inline constexpr const char* kStarsLabelName = "StarsNumberCheckpointText";
inline constexpr const char* kStarsHolderPath = "StarsCheckpoint/AnimationHolder";
inline constexpr const char* kNoStarsState = "HangarNoStars";
inline constexpr const char* kDoorsPath = "LoadingHolder/AnimationHolder";
inline constexpr const char* kDoorsState = "LoadingArrival2New";
// The star counter's steps and the time between two of them.
inline constexpr int kCounterSteps = 10;
inline constexpr float kCounterStepSeconds = 0.07f;

// 200 stars for every stage skipped: stage 2 costs 200, stage 26 costs 5000.
int StartPrice(int stage, int pricePerStage = kPricePerStage);

struct BossLevels {
  int plane = 1, ship = 1, tank = 1;
};
// The play button's table: each boss kind grows by one as its first stage passes.
BossLevels BossLevelsOfStage(int stage);
// The created tiles' rule: every kind at 1 below stage 4, 2 from 4 to 6, 3 from 7.
BossLevels BossTierOfStage(int stage);

// The value the counter shows at `step` (1 to kCounterSteps) when `amount` is added to `from`:
// ten even steps, the last on the target whatever the amount.
int CounterValue(int from, int amount, int step);

// The shuffle bag of the checkpoint starts: the next stage scene's build index. The bag lives
// in Menus().playButton; `minimalLevel` is the starter's own.
int TakeCheckpointScene(int& minimalLevel, int loadedIndex);

// "VremeQuit" = now, "NumOfPlays" = `plays`, then a flush.
void StampRunStart(int plays);
// The tiles under "Checkpoints" stop answering: no second start while the doors close.
void DisableCheckpointButtons();
// The object at `path`; its first step is found among inactive objects too.
kp::Object* FindPart(const char* path);
// Plays a state or clip on the object at `path`.
void PlayOn(const char* path, const char* state);
// The pop-up's buttons answer only while it is open and no start is under way.
inline constexpr const char* kPopUpPath = "CheckpointHolder/AnimationHolder";
void LetPopUpAnswer(bool answering);

// Buys a start at `stage` for the player's stars: false, with the no-stars shake, when they
// are short. Otherwise counts "NumOfPlays", takes the price on the counter `label` (a routine
// of `owner` that ends in the scene load), saves the purse, stops the tiles and sets the run.
struct Purchase {
  int stage = 2;
  int pricePerStage = kPricePerStage;
  int numberOfPlays = 0;  // before this start
  BossLevels bosses;
  int* minimalLevel = nullptr;  // the starter's own lowest scene of a refilled bag
};
bool BuyStart(kp::Component& owner, kp::Ptr<kp::Text> label, const Purchase& p);

// The routines behind a start: the counter runs to the new star count, stores it, closes the
// doors and goes on to the scene choice, which waits 2 s and loads the scene. They belong to
// one object that lives as long as the process (a routine is a member function, as every
// compiler the project builds with takes it).
struct StartRoutines {
  kp::Routine CountStars(kp::Ptr<kp::Text> label, int from, int amount);
  kp::Routine MoneyCounter(kp::Ptr<kp::Text> label, int kolicina, int* minimalLevel);
  kp::Routine StarFromStage(int* minimalLevel);
};
StartRoutines& Routines();
// Every star counter of the menus: `label` shows `from` + `amount` in kCounterSteps steps
// kCounterStepSeconds apart, the last on the target whatever the amount (nothing for 0). The
// count starts from the value given, never from what the label shows; the caller writes the
// final value.
inline kp::Routine CountStars(kp::Ptr<kp::Text> label, int from, int amount) {
  return Routines().CountStars(label, from, amount);
}
inline kp::Routine MoneyCounter(kp::Ptr<kp::Text> label, int kolicina, int* minimalLevel) {
  return Routines().MoneyCounter(label, kolicina, minimalLevel);
}
inline kp::Routine StarFromStage(int* minimalLevel) {
  return Routines().StarFromStage(minimalLevel);
}

}  // namespace checkpoint
