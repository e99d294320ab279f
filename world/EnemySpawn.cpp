/*
 * Runs a wave as one routine, which launches the child slots in order and then destroys the
 * object, while Update separately moves it at the pace read from GameManager.
 */
#include "world/EnemySpawn.h"

#include "plane/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "world/WaveLaunch.h"

KP_REGISTER(EnemySpawn) {
  t.CheckedField("timeBetweenSpawn", &EnemySpawn::timeBetweenSpawn, world::CheckSecondsBetween);
}

void EnemySpawn::Awake() {
  pace_ = Peer<GameManager>();
  world::PrepareSlots(object());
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
  // Starts one interval after the last launch, since the loop also waits after its final slot.
  co_await kp::Seconds(world::FirstFlightLength(object()) + world::kAfterLastFlight);
  kp::Engine::Current().Destroy(GetObject());
}
