// Simulated frames of "Woods" at level 10 while each super weapon is on, headless: the time of
// a frame and the heap allocations of the frames in which the weapon stays on.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/HeapCount.h"
#include "bench/WoodsEngine.h"
#include "bench/WoodsProfile.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Engine.h"
#include "platform/store/Store.h"

namespace {

void BM_WoodsSuperWeapon(benchmark::State& state) {
  bench::SaveWoodsLevel10Profile();
  kp::Engine engine;
  std::string error;
  if (!bench::LoadWoods(engine, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  kp::InputEvents hold = bench::TakeOff(engine);
  PlaneManager* plane = PlaneManager::Instance();
  for (int i = 0; i < 120; ++i) engine.Frame(hold);
  void (PlaneManager::*starts[])() = {&PlaneManager::StartLaser, &PlaneManager::StartTesla,
                                      &PlaneManager::StartBlades, &PlaneManager::StartBomb};
  auto start = starts[state.range(0)];
  // The weapon's first frames wake what it shows; after them a frame is a steady one.
  auto launch = [&] {
    while (plane->activeWeapon) engine.Frame(hold);
    (plane->*start)();
    for (int i = 0; i < 20; ++i) engine.Frame(hold);
  };
  launch();
  bench::RequireHeapCounting();
  long allocs = 0, counted = 0;
  if (const char* trace = std::getenv("KP_BENCH_HEAP_TRACE"))
    bench::TraceHeap(true, std::atol(trace));
  for (auto _ : state) {
    kp::Object* weapon = plane->activeWeapon.Get();
    if (!weapon || !weapon->ActiveSelf()) {
      state.PauseTiming();
      launch();
      state.ResumeTiming();
      weapon = plane->activeWeapon.Get();
    }
    long before = bench::HeapAllocations();
    engine.Frame(hold);
    // Only frames that begin and end with the weapon on count as steady.
    if (weapon && weapon->ActiveSelf() && plane->activeWeapon.Get() == weapon) {
      allocs += bench::HeapAllocations() - before;
      ++counted;
    }
  }
  bench::TraceHeap(false);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(counted ? static_cast<double>(allocs) / static_cast<double>(counted) : 0);
  kp::Store::UseMemory();
}
BENCHMARK(BM_WoodsSuperWeapon)
    ->ArgName("weapon")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
