/*
 * Awake prepares the child slots and starts SpawnWave, which fires them in order, detaches the
 * salvo and finally destroys it.
 */
#include "world/LongBullets.h"

#include "platform/engine/Engine.h"
#include "shell/SoundManager.h"
#include "world/WaveLaunch.h"

KP_REGISTER(LongBullets) {
  t.CheckedField("timeBetweenSpawn", &LongBullets::timeBetweenSpawn, world::CheckSecondsBetween);
}

void LongBullets::Awake() {
  world::PrepareSlots(object());
  StartRoutine("SpawnWave", SpawnWave());
}

kp::Object* LongBullets::Gun() const {
  kp::Object* up = GetObject();
  for (int i = 0; i < 3 && up; ++i) up = up->Parent();
  return up && up->ChildCount() > 0 ? up->Child(0) : nullptr;
}

kp::Routine LongBullets::SpawnWave() {
  for (int i = 0; i < object().ChildCount(); ++i) {
    // Looked up anew for each shot, as the gun may go mid-salvo. A skipped shot still takes its
    // wait.
    kp::Object* gun = Gun();
    if (gun && gun->ActiveSelf()) {
      world::LaunchSlot(object().Child(i));
      if (SoundManager* sound = SoundManager::Instance()) sound->Play_BossMainGunFire();
    }
    co_await kp::Seconds(timeBetweenSpawn);
  }
  // Only after the loop, because Gun() climbs the parents that this cuts off.
  object().SetParent(nullptr, true);
  co_await kp::Seconds(world::FirstFlightLength(object()) + world::kAfterLastFlight);
  kp::Engine::Current().Destroy(GetObject());
}
