/*
 * Moves the base generator's boss placement to the tutorial's height and layers, and decides which
 * stages show the checkpoint banner.
 */
#include "tutorial/Tut_LevelGenerator.h"

#include "profile/StageProgress.h"

KP_REGISTER(Tut_LevelGenerator) { t.Base<LevelGenerator>(); }

world::StageBoss Tut_LevelGenerator::BossPlacementFor(int stage) const {
  world::StageBoss place = LevelGenerator::BossPlacementFor(stage);
  place.cameraOffsetY = 7;
  place.z = place.kind == world::BossKind::Plane  ? -22.0f
            : place.kind == world::BossKind::Ship ? -21.0f
                                                  : -30.0f;
  return place;
}

bool Tut_LevelGenerator::ShowsCheckpoint(int stage, bool /*raised*/) const {
  bool checkpointStage = stage % 3 == 0 && stage >= 3 && stage <= 15;
  // With a max stage of 6, stage 6 shows the banner and stage 3 does not.
  return checkpointStage && stage >= profile::TrustedMaxStage();
}
