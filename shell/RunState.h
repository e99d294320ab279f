#pragma once
// A run's state: everything the gameplay components keep beyond one scene, one part per
// component class, under the names the components use. Each family of components has its own:
// the game's (Family::Main) and the tutorial level's `Tut_` variants (Family::Tutorial), which
// share the code of the main classes and differ only in the state they point at.
//
//   Run().kobbinPlane.stars, Run().levelGenerator.currentStage, Run().planeManager.controlType

#include "bosses/BossRunState.h"
#include "bosses/parts/PartsRunState.h"
#include "menus/MenuRunState.h"
#include "plane/PlaneRunState.h"
#include "tutorial/TutorialRunState.h"
#include "world/WorldRunState.h"

enum class Family { Main, Tutorial };
inline constexpr int kFamilyCount = 2;

struct RunState {
  explicit RunState(Family f = Family::Main);

  Family family;
  KobbinPlaneState kobbinPlane;
  PlaneManagerState planeManager;
  GameManagerState gameManager;
  LevelGeneratorState levelGenerator;
  MoveBgState moveBg;
  EnemyState enemy;
  SetEnemyWaveState setEnemyWave;
  PopUpHandlerState popUpHandler;
  DialogBossState dialogBoss;
  DialogKobbinState dialogKobbin;
  SmallWingTurretBulletState smallWingTurretBullet;
  TutorialEventsState tutorialEvents;  // the tutorial family's script only
};

RunState& RunOf(Family family);
inline RunState& MainRun() { return RunOf(Family::Main); }
inline RunState& TutorialRun() { return RunOf(Family::Tutorial); }

// Back to what a new process starts with (tests, benchmarks).
void ResetRun(Family family);
