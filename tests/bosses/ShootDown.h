#pragma once
// The player's side of a boss fight in a test: the boss of the stage as the level generator
// made it, and its weapon parts shot down wave by wave as they are armed, each by a hit as
// large as what it has left (the part's own TakeDamage, as a shot does), so that the boss falls
// by its own rules: the waves, the main gun last, the fall.

#include <functional>
#include <vector>

#include "bosses/BossVehicle.h"
#include "bosses/parts/BossPart.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/LevelGenerator.h"

namespace kptest {

// The stage's boss vehicle, or null.
inline BossVehicle* StageBoss(LevelGenerator& generator) {
  kp::Object* boss = generator.currentBoss.Get();
  return boss ? boss->Get<BossVehicle>() : nullptr;
}

// The parts of the boss's list whose wave is armed (hit box on) and that still stand.
inline std::vector<BossPart*> ArmedParts(BossVehicle& boss) {
  std::vector<BossPart*> armed;
  for (const kp::Ptr<kp::Object>& p : boss.CurrentParts()) {
    kp::Object* o = p.Get();
    BossPart* part = o ? o->Get<BossPart>() : nullptr;
    auto* shape = o ? o->Get<kp::Collider2D>() : nullptr;
    if (part && !part->Destroyed() && shape && shape->Enabled()) armed.push_back(part);
  }
  return armed;
}

// Runs frames, shooting down every armed part that `spare` does not keep, until `done` (by
// default: the boss has fallen) or `limit` frames; the frames run, or -1.
inline int ShootDown(kp::Engine& engine, BossVehicle& boss, int limit,
                     const std::function<bool()>& done = nullptr,
                     const std::function<bool(BossPart&)>& spare = nullptr) {
  kp::Ptr<BossVehicle> alive(&boss);
  return FramesUntil(
      engine,
      [&] {
        if (!alive) return true;
        for (BossPart* part : ArmedParts(*alive))
          if (!spare || !spare(*part)) part->TakeDamage(part->health);
        return done ? done() : alive->Destroyed();
      },
      limit);
}

}  // namespace kptest
