#include "world/EnemySpawn.h"

#include <cmath>
#include <string>

#include "plane/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "world/WaveLaunch.h"

namespace {

std::string NotNegative(float s) {
  return s >= 0 && std::isfinite(s) ? "" : "must be a number of seconds, 0 or more";
}

}  // namespace

KP_REGISTER(EnemySpawn) {
  t.CheckedField("timeBetweenSpawn", &EnemySpawn::timeBetweenSpawn, NotNegative);
}

void EnemySpawn::Start() {
  pace_ = Peer<GameManager>();
  StartRoutine("SpawnWave", SpawnWave());
}

void EnemySpawn::Update() {
  if (Run().gameManager.canMove && pace_)
    transform().Translate({0, pace_->speed * kp::Time::deltaTime(), 0}, kp::Space::Self);
}

kp::Routine EnemySpawn::SpawnWave() {
  for (int i = 0; i < object().ChildCount(); ++i) {
    world::LaunchSlot(object().Child(i));
    co_await kp::Seconds(timeBetweenSpawn);
  }
  co_await kp::Seconds(world::FirstFlightLength(object()) + world::kAfterLastFlight);
  kp::Engine::Current().Destroy(GetObject());
}
