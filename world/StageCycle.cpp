/*
 * Works out a stage's boss: the stage number modulo three picks kind, height and layer, and that
 * kind's level in the run completes the template path.
 */
#include "world/StageCycle.h"

#include "world/WorldRunState.h"

namespace world {

StageBoss BossPlacement(int stage) {
  StageBoss b;
  // The added 3 keeps negative stages within 0 to 2: stage -1 gives 2, a ship.
  switch (((stage % 3) + 3) % 3) {
    case 1:
      b = {BossKind::Plane, "", 7, -19.5f};
      break;
    case 2:
      b = {BossKind::Ship, "", 7, -21.0f};
      break;
    default:
      b = {BossKind::Tank, "", 3, -30.0f};
      break;
  }
  return b;
}

StageBoss BossOfStage(LevelGeneratorState& run, bool advance) {
  StageBoss b = BossPlacement(run.currentStage);
  int* level = &run.currentBossPlaneLevel;
  const char* name = "Plane";
  if (b.kind == BossKind::Ship) level = &run.currentBossShipLevel, name = "Ship";
  if (b.kind == BossKind::Tank) level = &run.currentBossTankLevel, name = "Tank";
  b.templatePath = std::string("Boss/Boss") + name + "HOLDER" + std::to_string(*level);
  // Grows after the path is built, so level 1 yields "HOLDER1" now and "HOLDER2" at the next call.
  if (advance && *level <= 2) *level += 1;
  return b;
}

}  // namespace world
