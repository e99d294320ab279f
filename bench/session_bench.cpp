// The game's own session (the profile store, the engine with every module, the first scene, as
// the binary sets them up) on a scripted "Woods" flight with every gun at level 10. Each frame is
// timed on its own: the median and the heaviest frame after the first 300, and the heap
// allocations a frame makes. Cases: headless (no drawing), headless without the render module
// (what the rest of the frame allocates), and the software renderer drawing every frame off
// screen.
//
// KP_BENCH_HEAP_TRACE=N prints the call stacks of the first N allocations of the measured frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/HeapCount.h"
#include "platform/app/InputScript.h"
#include "platform/app/Session.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "shell/RunState.h"

namespace {

constexpr long kWarmFrames = 300;

enum class Drawing { Headless, WithoutRenderModule, Software };

// Every gun at level 10, the other levels and the purse at 0: what `profile set guns=10` writes
// into a new profile.
void StoreGunLevel10() {
  profile::Levels levels{};
  levels[2] = levels[3] = levels[4] = 10;  // main, wing and side gun
  profile::PlaneProfile p;
  profile::SetPlaneLevels(p, levels);
  profile::SavePlaneProfile(p);
}

void RunFlight(benchmark::State& state, Drawing drawing) {
  const long frames = state.range(0);
  kp::InputScript script;
  std::string error;
  if (!script.Load(KP_BENCH_DIR "/woods_flight.input", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  kp::RunOptions options;
  options.headless = true;
  options.scene = "Woods";
  kp::Session session;
  if (!session.Start(options, nullptr, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The session opened a scratch profile in memory; the stage starts again on the new levels,
  // as a new process started on that profile would.
  kp::Engine& engine = session.GetEngine();
  StoreGunLevel10();
  ResetRun(Family::Main);
  if (!engine.LoadSceneNow("Woods", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const KobbinPlaneState& plane = MainRun().kobbinPlane;
  if (plane.mainGunLvl != 10 || plane.wingGunLvl != 10 || plane.sideGunLvl != 10) {
    state.SkipWithError("the plane did not take the gun levels of the profile");
    return;
  }
  kp::RenderSystem* render = engine.Module<kp::RenderSystem>();
  if (!render) {
    state.SkipWithError("the session has no render module");
    return;
  }
  std::unique_ptr<kp::EngineModule> removed;
  if (drawing == Drawing::WithoutRenderModule) {
    removed = engine.RemoveModule(render);
    render = nullptr;
  }

  bench::RequireHeapCounting();
  const char* trace = std::getenv("KP_BENCH_HEAP_TRACE");
  std::vector<double> times;
  times.reserve(static_cast<size_t>(frames));
  long allocs = 0, framesWithAllocs = 0, heaviestFrame = 0;
  double heaviest = 0;
  kp::ScriptedPointer pointer(options.width, options.height);
  for (auto _ : state) {
    for (long frame = 1; frame <= frames && !session.QuitAsked(); ++frame) {
      bool pause = false, resume = false;
      kp::InputEvents events = pointer.Next(script.EventsAt(frame), &pause, &resume);
      if (pause) engine.SendApplicationPause(true);
      if (resume) engine.SendApplicationPause(false);
      if (drawing == Drawing::Software) render->DrawNextFrame();
      bool measured = frame > kWarmFrames;
      if (measured && frame == kWarmFrames + 1 && trace) bench::TraceHeap(true, std::atol(trace));
      long before = bench::HeapAllocations();
      auto t0 = std::chrono::steady_clock::now();
      engine.Frame(events);
      auto t1 = std::chrono::steady_clock::now();
      long made = bench::HeapAllocations() - before;
      if (session.SceneLoads().Failed(&error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      if (!measured) continue;
      double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
      times.push_back(us);
      allocs += made;
      framesWithAllocs += made > 0;
      if (us > heaviest) heaviest = us, heaviestFrame = frame;
    }
    bench::TraceHeap(false);
    if (times.empty()) {
      state.SkipWithError("the run ended before the measured frames");
      return;
    }
    // The heaviest frame of a shared machine may be a moment the process was not running: the
    // 99th percentile shows whether it stands alone.
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    double p99 = sorted[sorted.size() * 99 / 100];
    state.SetIterationTime(median / 1e6);
    auto n = static_cast<double>(times.size());
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["heaviest_us"] = heaviest;
    state.counters["heaviest_frame"] = static_cast<double>(heaviestFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["frames_with_allocs"] = static_cast<double>(framesWithAllocs);
    state.counters["measured_frames"] = n;
  }
  session.Finish();
  kp::Store::UseMemory();
  ResetRun(Family::Main);
}

void BM_SessionWoodsLevel10Headless(benchmark::State& state) {
  RunFlight(state, Drawing::Headless);
}
BENCHMARK(BM_SessionWoodsLevel10Headless)
    ->Arg(6600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SessionWoodsLevel10HeadlessWithoutRenderModule(benchmark::State& state) {
  RunFlight(state, Drawing::WithoutRenderModule);
}
BENCHMARK(BM_SessionWoodsLevel10HeadlessWithoutRenderModule)
    ->Arg(6600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SessionWoodsLevel10SoftwareRenderer(benchmark::State& state) {
  RunFlight(state, Drawing::Software);
}
BENCHMARK(BM_SessionWoodsLevel10SoftwareRenderer)
    ->Arg(1800)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
