#pragma once
// The level generator. Its stage progress outlives the scene loads between stages and lives in
// the run's state (Run().levelGenerator, world/WorldRunState.h). It lays out the stage's
// terrain, makes the stage's boss, announces and calls it in, rewards the cleared stage and
// loads the next stage scene.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "shell/RunMember.h"
#include "world/WorldRunState.h"

class LevelGenerator : public kp::Component,
                       public RunMember,
                       public FamilySingleton<LevelGenerator> {
  KP_COMPONENT(LevelGenerator)

  int terenaUPocetku = 8;  // terrain pieces per stage

  // At creation: the stage's layout, then its boss.
  void Awake() override;

  // --- the stage's boss and its end ---
  // Run().levelGenerator.stageCleared: the boss fell and the stage clear is under way.
  kp::Ptr<kp::Object> currentBoss;           // made hidden at the layout, called in later
  int currentBossAvailableTerrainType = -1;  // what the boss needs under it; -1 any
  int currentBossCameraOffsetY = 7;          // the boss's height above the camera's middle

  // Makes the stage's boss (by the stage: plane, ship or tank, at that kind's level) hidden
  // below the view and raises that kind's level for the next time.
  void SummoningBoss();
  // The boss is announced: the "BossTime" banner plays, slow time ends.
  void SummonBoss();
  // The boss comes in: it is shown and told "AdjustSpeed".
  void CallBoss();
  // The boss has matched the rig's speed: it is put at its height above the camera.
  void PositionBoss();
  void HideBossText();
  // Score, progress and the purse of a cleared stage, and its banner.
  void StageClear();
  // The next stage scene of the rotation, behind the loading curtain.
  kp::Routine DestroyTerrainCoroutine();
  void DestroyTerrains();

  static void DescribeStageFlow(kp::TypeBuilder<LevelGenerator>& t);

 private:
  bool changingStage_ = false;  // the next stage is on its way: a second start is not made
};
