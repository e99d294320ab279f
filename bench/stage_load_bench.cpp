// Loading a stage scene as a stage change does, in the game's own session: the median time of
// `Engine::LoadSceneNow` over the loads of the run (each replacing the scene loaded before, the
// same stage again) and the heap allocations one load makes; beside them the first load of the
// stage in the process, from the splash (its templates and art read for the first time), as the
// first stage change of a run has it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/SceneLoads.h"
#include "shell/RunState.h"

namespace {

// A stage change starts the next stage on the run's carried state; a fresh run's state each
// time keeps the loads alike (the boss levels would climb otherwise).
void LoadStage(benchmark::State& state, const std::string& scene) {
  bench::TimeSceneLoads(state, {"", scene, [](bool) { ResetRun(Family::Main); }});
}

void BM_LoadStageWoods(benchmark::State& state) { LoadStage(state, "Woods"); }
void BM_LoadStageIce(benchmark::State& state) { LoadStage(state, "Ice"); }
void BM_LoadStageWasteland(benchmark::State& state) { LoadStage(state, "Wasteland"); }

BENCHMARK(BM_LoadStageWoods)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStageIce)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStageWasteland)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
