#pragma once
// The stand-in boss in the place of a stage's own: the bomber and the gunboat are built on their
// weapon parts, and the tests of the shared boss flow on the game's scenes (the call, the
// approach, the hit box, the fall, the clear) hold it to the plain stand-in, copied where and as
// the level generator copies a stage's boss.

#include <string>

#include "bosses/BossStandIn.h"
#include "platform/engine/Engine.h"
#include "world/LevelGenerator.h"

namespace kptest {

// The stand-in is of the stage boss's kind (by its name: the bomber, the gunboat, the tank),
// unless `path` names one.
inline kp::Object* UseStandInBoss(kp::Engine& engine, LevelGenerator& generator,
                                  std::string path = "") {
  kp::Object* boss = generator.currentBoss.Get();
  if (!boss || boss->Get<BossStandIn>()) return boss;
  if (path.empty())
    path = boss->name.find("Ship") != std::string::npos   ? "Boss/BossStandInShip"
           : boss->name.find("Tank") != std::string::npos ? "Boss/BossStandInTank"
                                                          : "Boss/BossStandInPlane";
  std::string error;
  kp::Object* made = engine.Instantiate(path, boss->transform.Position(), {}, nullptr, &error);
  if (!made) return nullptr;
  engine.Destroy(boss);
  generator.currentBoss = made;
  made->SendMessage("GetAvailableTerrainType");
  made->SetActive(false);
  return made;
}

}  // namespace kptest
