#pragma once
// What the plane's components keep for a whole run, across the scene loads between stages.
// Each family of components (the game's, the tutorial's) has its own copy in its RunState.

#include <vector>

#include "profile/PlaneProfile.h"
#include "profile/PlaneStats.h"
#include "profile/PlaneTables.h"

// The player plane: the profile copy, the combat values derived from it, the run's counters.
struct KobbinPlaneState : profile::PlaneProfile, profile::CombatValues {
  explicit KobbinPlaneState(const profile::StatTables& t = profile::MainPlaneTables())
      : profile::CombatValues(profile::DeriveCombatValues({}, t)), tables(&t) {}

  const profile::StatTables* tables;  // the tables the combat values come from

  int score = 0;
  int numberOfKills = 0;     // deaths in this run
  int enemyLevelIndex = 12;  // upgrade-tier sum, read by the enemy waves
  // Power-up codes enemies may drop: 1 health, 2 double stars, 3 magnet, 4 shield, 5 armor.
  std::vector<int> collectables;
  int lastGeneratedCollectable = 0;
  int generatedCollectable = 0;
  int collectableNumber = 0;  // kills until the next drop
  int enemiesKilledFromLastCollectable = 0;
};

// The flight controller.
struct PlaneManagerState {
  int controlType = 1;  // 1 finger, 2 parallel
  bool pressedAndHold = false;
};

// The world's pace.
struct GameManagerState {
  bool canMove = false;  // the camera rig climbs
};
