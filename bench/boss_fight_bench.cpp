// A steady frame of Woods with the game's own level-3 bomber ("Boss/BossPlaneHOLDER3") over the
// camera rig, every weapon part armed at once and firing (its turrets' bursts, its laser guns'
// beams, its main gun's shell and four turning lasers) under the player's guns. The parts stand
// (their health is out of reach), so nothing falls. Reports the mean frame, the heaviest frame
// and the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/HeapCount.h"
#include "bench/WoodsEngine.h"
#include "bench/WoodsProfile.h"
#include "bosses/BossVehicle.h"
#include "bosses/MainGunFireEvent.h"
#include "bosses/parts/BossPart.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"

namespace {

void BM_LevelThreeBomberSteadyFrame(benchmark::State& state) {
  bench::SaveFightProfile(10);
  {
    kp::EngineConfig config;
    kp::Engine engine(config);
    engine.AddModule(kp::CreateRenderModule(engine.Config(), nullptr));
    std::string error;
    if (!bench::LoadWoods(engine, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    kp::InputEvents finger = bench::TakeOff(engine);
    for (kp::Object* sensor : engine.FindAllWithTag("Spawn")) sensor->SetActive(false);
    kp::Object* boss = engine.Instantiate("Boss/BossPlaneHOLDER3", engine.FindPath("CameraRig"));
    auto* plane = boss ? boss->Get<BossPlane>() : nullptr;
    if (!plane) {
      state.SkipWithError("the boss was not made");
      return;
    }
    plane->smallWingTurretHealth = plane->tailGunHealth = plane->wingTurretSmallHealth =
        plane->wingTurretLargeHealth = plane->wingLaserGunSmallHealth =
            plane->wingLaserGunLargeHealth = plane->mainGunHealth = 1 << 29;
    plane->health = 1 << 30;
    engine.Frame(finger);
    std::vector<BossPart*> parts;
    boss->GetAllInChildren(parts);
    for (BossPart* part : parts) {
      if (auto* shape = part->object().Get<kp::Collider2D>()) shape->SetEnabled(true);
      part->FireAway();
    }
    if (auto* gun = boss->GetInChildren<MainGunFireEvent>()) gun->thirdWaveEnabled = true;
    // Every part through a few rounds, every copy it needs made.
    for (int i = 0; i < 3600; ++i) engine.Frame(finger);
    long allocs = 0;
    double heaviest = 0;
    const char* trace = std::getenv("KP_BENCH_HEAP_TRACE");
    if (trace) bench::TraceHeap(true, std::atol(trace));
    for (auto _ : state) {
      long before = bench::HeapAllocations();
      auto start = std::chrono::steady_clock::now();
      engine.Frame(finger);
      heaviest = std::max(heaviest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
      allocs += bench::HeapAllocations() - before;
    }
    bench::TraceHeap(false);
    state.counters["parts"] = static_cast<double>(parts.size());
    state.counters["heaviest_ms"] = heaviest;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
  }
  kp::Store::UseMemory();
}
BENCHMARK(BM_LevelThreeBomberSteadyFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
