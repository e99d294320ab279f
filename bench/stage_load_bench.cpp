// Loading a stage scene as a stage change does, in the game's own session (the profile store
// and the engine with every module the game runs: drawing, sound, animation, physics): the
// median time of `Engine::LoadSceneNow` over the loads of the run (each replacing the scene
// loaded before, the same stage again) and the heap allocations one load makes; beside them the
// first load of the stage in the process, from the splash (its templates and art read for the
// first time), as the first stage change of a run has it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/HeapCount.h"
#include "platform/app/Session.h"
#include "platform/audio/AudioSystem.h"
#include "shell/RunState.h"

namespace {

void LoadStage(benchmark::State& state, const std::string& scene) {
  kp::RunOptions options;
  options.headless = true;
  // The build list's first scene (the splash), as the game opens.
  kp::Session session;
  std::string error;
  if (!session.Start(options, nullptr, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  kp::Engine& engine = session.GetEngine();
  if (auto* audio = engine.Module<kp::AudioSystem>()) audio->FinishPrefetch();
  engine.Frame();
  bench::RequireHeapCounting();
  ResetRun(Family::Main);
  long firstBefore = bench::HeapAllocations();
  auto first0 = std::chrono::steady_clock::now();
  if (!engine.LoadSceneNow(scene, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto first1 = std::chrono::steady_clock::now();
  long firstAllocs = bench::HeapAllocations() - firstBefore;
  engine.Frame();
  std::vector<double> times;
  std::vector<long> allocs;
  for (auto _ : state) {
    // A stage change starts the next stage on the run's carried state; a fresh run's state
    // each time keeps the loads alike (the boss levels would climb otherwise).
    ResetRun(Family::Main);
    long before = bench::HeapAllocations();
    auto t0 = std::chrono::steady_clock::now();
    bool loaded = engine.LoadSceneNow(scene, &error);
    auto t1 = std::chrono::steady_clock::now();
    long made = bench::HeapAllocations() - before;
    if (!loaded) {
      state.SkipWithError(error.c_str());
      return;
    }
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    times.push_back(seconds * 1e3);
    allocs.push_back(made);
    // The scene's first frame, untimed, as the game runs it after a load.
    engine.Frame();
  }
  if (times.empty()) return;
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::vector<long> sortedAllocs = allocs;
  std::sort(sortedAllocs.begin(), sortedAllocs.end());
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.counters["heaviest_ms"] = sorted.back();
  state.counters["allocs_per_load"] = static_cast<double>(sortedAllocs[sortedAllocs.size() / 2]);
  state.counters["first_load_ms"] =
      std::chrono::duration<double, std::milli>(first1 - first0).count();
  state.counters["first_load_allocs"] = static_cast<double>(firstAllocs);
  state.counters["loads"] = static_cast<double>(times.size());
  ResetRun(Family::Main);
}

void BM_LoadStageWoods(benchmark::State& state) { LoadStage(state, "Woods"); }
void BM_LoadStageIce(benchmark::State& state) { LoadStage(state, "Ice"); }
void BM_LoadStageWasteland(benchmark::State& state) { LoadStage(state, "Wasteland"); }

BENCHMARK(BM_LoadStageWoods)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStageIce)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStageWasteland)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
