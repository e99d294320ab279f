#pragma once
// The level generator: lays the stage's terrain as a chain of pieces from the pool under it
// (its children), each new piece placed at the attach point ("SnapObject") of the one before,
// reuses the pieces that have left the view, places the bridge a boss needs and switches the
// terrain kind in the running scene. Its stage progress outlives the scene loads between stages
// and lives in the run's state (Run().levelGenerator, world/WorldRunState.h).

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ptr.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "shell/RunMember.h"
#include "world/MoveBg.h"
#include "world/StageCycle.h"
#include "world/WorldRunState.h"

class LevelGenerator : public kp::Component,
                       public RunMember,
                       public FamilySingleton<LevelGenerator> {
  KP_COMPONENT(LevelGenerator)
  // stageCleared is the run's (Run().levelGenerator.stageCleared), which the pop-ups read.
  kp::Ptr<kp::Object> activeTerrain;  // the last piece of the chain
  kp::Ptr<kp::Object> snapObject;     // where the next piece goes: activeTerrain's "SnapObject"
  std::vector<int> availableTerrainIndexes;  // scratch: candidate child indices
  int terenaUPocetku = 8;                    // pieces per stage; at least 2
  kp::Ptr<MoveBg> activeTerrainProperties;
  kp::Ptr<MoveBg> newTerrainProperties;      // scratch: the candidate being examined
  int currentBossAvailableTerrainType = -1;  // the terrain the boss needs under it; -1 any

  void Awake() override;
  void Start() override;

  // Chains terenaUPocetku - 1 pieces after the active one.
  void RepositionTerrain();
  // One piece while the boss approaches: of the boss's terrain type, or any follower when the
  // boss takes any.
  void RepositionSingleTerrainForBoss();
  // Places the bridge the boss needs after the last piece of the biome `passed`, if any.
  void RepositionTerrainForBoss(MoveBg::stage passed);
  // Switches the running scene to the next terrain kind (Woods, Ice, Wasteland in turn).
  kp::Routine LoadNewTerrains();

  // The chain's steps, for the rules above and for tests.
  // Chains one piece by the follow-up, minimum-stage and boss-only rules; false when no piece
  // at all may follow (logged once per generator; the chain then waits at its end).
  bool ChainNextPiece();
  // Makes `piece` the active one, placed at the attach point.
  void Place(kp::Object& piece);
  // The terrain kind that follows the one named (Woods, Ice, Wasteland in turn); empty for a
  // name that is no terrain kind.
  static std::string NextTerrainKind(const std::string& sceneName);

  // --- the stage's boss and its end ---
  // Run().levelGenerator.stageCleared: the boss fell and the stage clear is under way.
  kp::Ptr<kp::Object> currentBoss;   // made hidden at the layout, called in later
  int currentBossCameraOffsetY = 7;  // the boss's height above the camera's middle
  // The template of the clouds a beaten boss opens over the view; empty: none.
  std::string warpZonePrefab = "World/WarpZone";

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

 protected:
  // The variants' hooks. Whether the generator lays the stage's chain and makes its boss at
  // creation (otherwise it only takes its first piece).
  virtual bool LaysStage() const { return true; }
  // Where the boss of `stage` waits above the camera, and on which layer.
  virtual world::StageBoss BossPlacementFor(int stage) const;
  // The advert between two stages.
  virtual void ShowStageChangeAdvert();
  // Whether the stage-clear banner keeps "CheckpointHolder" for `stage`; `raised` tells that
  // the stage clear raised the max stage.
  virtual bool ShowsCheckpoint(int /*stage*/, bool raised) const { return raised; }

 private:
  bool changingStage_ = false;  // the next stage is on its way: a second start is not made
  bool Admits(const MoveBg& piece, bool needFree) const;
  void CollectCandidates(bool needFree);
  void ReportNoCandidate(const char* step);
  void SetActive(kp::Object& piece);
  int Draw(int count);  // a whole number in [0, count) from the chain's own numbers
  // The chain draws from its own numbers, seeded by the run's seed and the stage, so that
  // laying terrain leaves the draws of the waves, drops and enemies as they are.
  kp::RandomSource random_;
  std::string kind_;            // the terrain kind now laid; the scene's name until a switch
  bool reportedEmpty_ = false;  // a step with no candidate piece was logged
};
