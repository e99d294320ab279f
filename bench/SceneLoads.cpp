/*
 * Times one scene's loads inside a single headless session: the first load and the frame after it
 * once, then one load per benchmark iteration. In the iterations only LoadSceneNow lies between
 * the clock readings; the state reset, the counter reads and the following frame stay outside. A
 * failed start or load skips the benchmark with its error text.
 */
#include "bench/SceneLoads.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/HeapCount.h"
#include "platform/app/Session.h"
#include "platform/audio/AudioSystem.h"
#include "shell/RunState.h"

namespace bench {

void TimeSceneLoads(benchmark::State& state, const SceneLoads& loads) {
  kp::RunOptions options;
  options.headless = true;
  if (!loads.from.empty()) options.scene = loads.from;
  kp::Session session;
  std::string error;
  if (!session.Start(options, nullptr, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  kp::Engine& engine = session.GetEngine();
  // The allocation counter covers every thread, so the background reading of sounds has to end
  // before counting starts.
  if (auto* audio = engine.Module<kp::AudioSystem>()) audio->FinishPrefetch();
  // Gets the opening scene's first frame over with, so that its one-time work does not land in the
  // first load's figures.
  engine.Frame();
  RequireHeapCounting();
  loads.reset(true);
  long firstBefore = HeapAllocations();
  auto first0 = std::chrono::steady_clock::now();
  if (!engine.LoadSceneNow(loads.scene, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto first1 = std::chrono::steady_clock::now();
  long firstAllocs = HeapAllocations() - firstBefore;
  engine.Frame();  // reads what the scene draws for the first time
  auto first2 = std::chrono::steady_clock::now();
  std::vector<double> times;
  std::vector<long> allocs;
  for (auto _ : state) {
    loads.reset(false);
    long before = HeapAllocations();
    auto t0 = std::chrono::steady_clock::now();
    bool loaded = engine.LoadSceneNow(loads.scene, &error);
    auto t1 = std::chrono::steady_clock::now();
    long made = HeapAllocations() - before;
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
  // The lookups below need at least one entry.
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  // Sorted apart from the times, so the two medians may come from different loads.
  std::sort(allocs.begin(), allocs.end());
  // For an even count this is the upper middle: 4 loads give index 2, the third fastest.
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["heaviest_ms"] = times.back();
  state.counters["allocs_per_load"] = static_cast<double>(allocs[allocs.size() / 2]);
  state.counters["first_load_ms"] =
      std::chrono::duration<double, std::milli>(first1 - first0).count();
  state.counters["first_frame_ms"] =
      std::chrono::duration<double, std::milli>(first2 - first1).count();
  state.counters["first_load_allocs"] = static_cast<double>(firstAllocs);
  state.counters["loads"] = static_cast<double>(times.size());
  loads.reset(false);
  ResetRun(Family::Main);
}

}  // namespace bench
