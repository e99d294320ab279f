// Loading "MainScene" (the menus and the hangar) in the game's own session (the profile store
// and the engine with every module the game runs: drawing, sound, animation, physics): the
// first load in the process, from a stage as a run's end has it (its templates, clips and art
// read for the first time), then the median time of `Engine::LoadSceneNow` over loads that each
// replace the main scene loaded before, and the heap allocations one load makes; beside them the
// first frame after the first load, which reads the menu's art.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/HeapCount.h"
#include "menus/MenuRunState.h"
#include "platform/app/Session.h"
#include "platform/audio/AudioSystem.h"
#include "shell/RunState.h"

namespace {

void BM_LoadMainScene(benchmark::State& state) {
  kp::RunOptions options;
  options.headless = true;
  options.scene = "Woods";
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
  long firstBefore = bench::HeapAllocations();
  auto first0 = std::chrono::steady_clock::now();
  if (!engine.LoadSceneNow("MainScene", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto first1 = std::chrono::steady_clock::now();
  long firstAllocs = bench::HeapAllocations() - firstBefore;
  engine.Frame();  // draws the menu's art for the first time
  auto first2 = std::chrono::steady_clock::now();
  std::vector<double> times;
  std::vector<long> allocs;
  for (auto _ : state) {
    ResetMenus();
    long before = bench::HeapAllocations();
    auto t0 = std::chrono::steady_clock::now();
    bool loaded = engine.LoadSceneNow("MainScene", &error);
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
  state.counters["first_frame_ms"] =
      std::chrono::duration<double, std::milli>(first2 - first1).count();
  state.counters["first_load_allocs"] = static_cast<double>(firstAllocs);
  state.counters["loads"] = static_cast<double>(times.size());
  ResetMenus();
  ResetRun(Family::Main);
}

BENCHMARK(BM_LoadMainScene)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
