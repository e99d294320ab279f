// The heaviest frames of a boss fight: a level-3 boss holding its height in the view of Woods with
// every weapon part armed at once and firing (turret bursts, laser beams, the main gun's shell and
// its particular weapon), under the player's guns and the player's four super weapons in turn
// (laser, tesla, blades, bomb, again and again), every pool full. The parts stand (their health
// is out of reach), the plane's health is topped up between frames and the stage's own boss is
// held off (the count of terrain pieces passed stays 0), so nothing falls.
//
// The boss is the benchmark's capture (a boss template); the argument picks the particular
// weapon: 0 the boss's own, 1 to 7 the main gun's weapons in the order a stage-10 draw numbers
// them. Reports the mean and the heaviest measured frame and the heap allocations a frame, the
// turret bullets kept, the damage the player did and the super weapons launched.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/WoodsEngine.h"
#include "bosses/BossVehicle.h"
#include "bosses/MainGunFireEvent.h"
#include "bosses/parts/BossPart.h"
#include "bosses/parts/SmallWingTurretBullet.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Registry.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "shell/RunState.h"
#include "world/StageCycle.h"

namespace {

constexpr int kStanding = 1 << 24;  // a part's health out of the player's reach (the sum fits)
// Every part through a few rounds and the super weapons twice round, every copy made.
constexpr int kWarmFrames = 7200;

// The player's super weapons, one after the other: the next starts when the last is off.
class SuperWeaponTurns {
 public:
  explicit SuperWeaponTurns(PlaneManager* plane) : plane_(plane) {}
  void BeforeFrame() {
    if (!plane_ || plane_->activeWeapon) return;
    static constexpr void (PlaneManager::*kStarts[])() = {
        &PlaneManager::StartLaser, &PlaneManager::StartTesla, &PlaneManager::StartBlades,
        &PlaneManager::StartBomb};
    (plane_->*kStarts[launched_++ % 4])();
  }
  int Launched() const { return launched_; }

 private:
  PlaneManager* plane_;
  int launched_ = 0;
};

// Every part-kind health of the boss (the fields named "...Health") out of reach, before the
// boss scales them and hands them to its parts.
void PutPartsOutOfReach(BossVehicle& vehicle) {
  struct NoReferences : kp::RefResolver {
    kp::Object* Resolve(const kp::Value&, std::string& error) const override {
      error = "no references here";
      return nullptr;
    }
  } none;
  for (const kp::FieldInfo& field : vehicle.Type().fields)
    if (field.name.ends_with("Health")) field.set(vehicle, kp::Value::Number(kStanding), none);
}

int KeptTurretBullets(kp::Engine& engine) {
  int bullets = 0;
  engine.ForEachObject([&](kp::Object& o) {
    bullets += o.Parent() == nullptr && o.Get<SmallWingTurretBullet>() != nullptr;
  });
  return bullets;
}

void BM_BossFightHeaviestFrame(benchmark::State& state, const char* bossTemplate) {
  bench::WoodsFight fight(state);
  if (!fight.Ok()) return;
  kp::Engine& engine = fight.Engine();
  fight.TakeOff();
  kp::Object* boss = engine.Instantiate(bossTemplate);
  auto* vehicle = boss ? boss->Get<BossVehicle>() : nullptr;
  if (!vehicle) {
    state.SkipWithError((std::string(bossTemplate) + " made no boss vehicle").c_str());
    return;
  }
  // Where the fight holds it: its kind's height over the camera's middle, on its layer, as the
  // stage places a boss that has come.
  const world::StageBoss place = world::BossPlacement(MainRun().levelGenerator.currentStage);
  const kp::Camera* camera = kp::Camera::Main();
  const float cameraY = camera ? camera->transform().Position().y : 0;
  boss->transform.SetPosition({0, cameraY + static_cast<float>(place.cameraOffsetY), place.z});
  vehicle->cameraOffsetY = place.cameraOffsetY;
  vehicle->bossCanMove = true;
  auto* gun = boss->GetInChildren<MainGunFireEvent>();
  const auto weapon = static_cast<size_t>(state.range(0));
  if (gun && weapon >= 1 && weapon <= 7)
    gun->uniqueWeapon = MainGunFireEvent::kUniqueWeapons[weapon - 1];
  PutPartsOutOfReach(*vehicle);
  fight.Frame();
  std::vector<BossPart*> parts;
  boss->GetAllInChildren(parts);
  for (BossPart* part : parts) {
    if (auto* shape = part->object().Get<kp::Collider2D>()) shape->SetEnabled(true);
    part->FireAway();
  }
  if (gun) gun->thirdWaveEnabled = true;
  PlaneManager* plane = PlaneManager::Instance();
  SuperWeaponTurns turns(plane);
  int& planeHealth = MainRun().kobbinPlane.health;
  const int fullHealth = planeHealth;
  int& terrainsPassed = MainRun().levelGenerator.terrainsPassed;
  auto frame = [&] {
    planeHealth = fullHealth;
    terrainsPassed = 0;  // the stage's own boss never comes
    turns.BeforeFrame();
  };
  for (int i = 0; i < kWarmFrames || turns.Launched() < 9; ++i) {
    frame();
    fight.Frame();
  }
  const int healthBefore = vehicle->health;
  const int launchedBefore = turns.Launched();
  bench::FrameMeter meter;
  for (auto _ : state) {
    frame();
    meter.Measure([&] { fight.Frame(); });
  }
  meter.Report(state);
  state.counters["parts"] = static_cast<double>(parts.size());
  state.counters["turret_bullets"] = KeptTurretBullets(engine);
  state.counters["boss_damage"] = healthBefore - vehicle->health;
  state.counters["super_weapons"] = turns.Launched() - launchedBefore;
}

// 40 s of fight: four and more super weapons, the particular weapon several times.
BENCHMARK_CAPTURE(BM_BossFightHeaviestFrame, BomberLevel3, "Boss/BossPlaneHOLDER3")
    ->ArgName("weapon")
    ->DenseRange(0, 7)
    ->Iterations(2400)
    ->Unit(benchmark::kMicrosecond);
// The gunboat's and the tank's level 3, each with its own particular weapon.
BENCHMARK_CAPTURE(BM_BossFightHeaviestFrame, GunboatLevel3, "Boss/BossShipHOLDER3")
    ->ArgName("weapon")
    ->Arg(0)
    ->Iterations(2400)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BossFightHeaviestFrame, TankLevel3, "Boss/BossTankHOLDER3")
    ->ArgName("weapon")
    ->Arg(0)
    ->Iterations(2400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
