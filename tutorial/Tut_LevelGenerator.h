#pragma once
// The tutorial level's generator: the game's generator on the tutorial family's run state. At
// creation it only takes its first piece ("TerrainPreset3" and its "SnapObject"): it lays no
// chain and makes no boss (the tutorial's script brings its own). Every boss waits 7 units above
// the camera, on the layers -22 (plane), -21 (ship) and -30 (tank); the stage change shows no
// advert; a stage clear keeps the checkpoint banner only on stages 3, 6, 9, 12 and 15 not below
// the max stage.

#include "world/LevelGenerator.h"

class Tut_LevelGenerator : public LevelGenerator {
  KP_COMPONENT(Tut_LevelGenerator)
  Tut_LevelGenerator() { JoinFamily(Family::Tutorial); }

 protected:
  bool LaysStage() const override { return false; }
  world::StageBoss BossPlacementFor(int stage) const override;
  void ShowStageChangeAdvert() override {}
  bool ShowsCheckpoint(int stage, bool raised) const override;
};
