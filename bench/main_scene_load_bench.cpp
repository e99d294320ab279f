// Loading "MainScene" (the menus and the hangar) in the game's own session: the first load in
// the process, from a stage as a run's end has it (its templates, clips and art read for the
// first time), then the median time of `Engine::LoadSceneNow` over loads that each replace the
// main scene loaded before, and the heap allocations one load makes; beside them the first frame
// after the first load, which reads the menu's art.
#include <benchmark/benchmark.h>

#include "bench/SceneLoads.h"
#include "menus/MenuRunState.h"

namespace {

void BM_LoadMainScene(benchmark::State& state) {
  // The first load finds the menus as a run leaves them, each later load afresh.
  auto reset = [](bool first) {
    if (!first) ResetMenus();
  };
  bench::TimeSceneLoads(state, {"Woods", "MainScene", reset});
}

BENCHMARK(BM_LoadMainScene)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
