/*
 * Plays an input script frame by frame through a headless session and turns the timings into
 * benchmark counters. Setup starts the session, writes the wanted profile, resets the run state
 * and loads the scene again, so that the stage begins on that profile. Each frame is then timed
 * and its allocations counted; warm-up frames are dropped, scene loads go to Figures::AddLoad and
 * the rest to Figures::Add. Figures::Report publishes the sums once the script's frames are done.
 * An error on the way skips the benchmark with its text.
 */
#include "bench/SessionRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/HeapCount.h"
#include "platform/app/InputScript.h"
#include "platform/app/Session.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"

namespace bench {

namespace {

// Running totals of one benchmark iteration. Load frames touch only the last two fields, so they
// weigh on neither the median nor the allocation averages.
struct Figures {
  std::vector<double> times;
  double heaviest = 0, heaviestSteady = 0;
  long heaviestFrame = 0, allocs = 0, framesWithAllocs = 0;
  long steadyFrames = 0, steadyAllocs = 0, steadyFramesWithAllocs = 0;
  long loads = 0;
  double heaviestLoad = 0;

  void AddLoad(double us) {
    ++loads;
    heaviestLoad = std::max(heaviestLoad, us);
  }

  void Add(long frame, double us, long made, bool steady) {
    times.push_back(us);
    allocs += made;
    framesWithAllocs += made > 0;
    // The strict comparison keeps the earliest frame when two tie.
    if (us > heaviest) heaviest = us, heaviestFrame = frame;
    if (!steady) return;
    ++steadyFrames;
    steadyAllocs += made;
    steadyFramesWithAllocs += made > 0;
    heaviestSteady = std::max(heaviestSteady, us);
  }

  void Report(benchmark::State& state) const {
    // The heaviest frame of a shared machine may be a moment the process was not running: the
    // 99th percentile shows whether it stands alone.
    std::vector<double> sorted = times;
    // Works on a copy, as the method is const. There must be at least one time, which Run checks
    // before calling.
    std::sort(sorted.begin(), sorted.end());
    double median = sorted[sorted.size() / 2];
    // The benchmark library takes seconds, the times are microseconds.
    state.SetIterationTime(median / 1e6);
    auto n = static_cast<double>(times.size());
    state.counters["median_us"] = median;
    // With 6300 measured frames this is index 6237, leaving 62 slower or equal frames above it.
    state.counters["p99_us"] = sorted[sorted.size() * 99 / 100];
    state.counters["heaviest_us"] = heaviest;
    state.counters["heaviest_frame"] = static_cast<double>(heaviestFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    state.counters["frames_with_allocs"] = static_cast<double>(framesWithAllocs);
    state.counters["measured_frames"] = n;
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["heaviest_steady_us"] = heaviestSteady;
    state.counters["steady_allocs_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0;
    state.counters["steady_frames_with_allocs"] = static_cast<double>(steadyFramesWithAllocs);
    state.counters["scene_loads"] = static_cast<double>(loads);
    state.counters["heaviest_load_us"] = heaviestLoad;
  }
};

}  // namespace

void Run(benchmark::State& state, const SessionRun& run) {
  kp::InputScript script;
  std::string error;
  if (!script.Load(std::string(KP_BENCH_DIR "/") + run.input, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  kp::RunOptions options;
  options.headless = true;
  options.scene = run.scene;
  kp::Session session;
  if (!session.Start(options, nullptr, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The session opened a scratch profile in memory; the stage starts again on the new profile,
  // as a new process started on that profile would.
  kp::Engine& engine = session.GetEngine();
  // From here to the check each step runs only if no error came before, except the run state
  // reset, which happens regardless. The profile must be written before the scene loads on it.
  if (run.profile) error = run.profile();
  ResetRun(Family::Main);
  if (error.empty()) engine.LoadSceneNow(run.scene, &error);
  if (error.empty() && run.check) error = run.check();
  // The sound effects are read in the background while a player's first frames are drawn; these
  // frames come much faster than a player's, so the run waits for them.
  if (auto* audio = engine.Module<kp::AudioSystem>()) audio->FinishPrefetch();
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  kp::RenderSystem* render = engine.Module<kp::RenderSystem>();
  if (!render) {
    state.SkipWithError("the session has no render module");
    return;
  }
  // Owns the module taken out of the engine, keeping it alive until this function returns.
  std::unique_ptr<kp::EngineModule> removed;
  if (run.drawing == Drawing::WithoutRenderModule) {
    removed = engine.RemoveModule(render);
    render = nullptr;
  }

  RequireHeapCounting();
  const char* trace = std::getenv("KP_BENCH_HEAP_TRACE");
  const char* slowText = std::getenv("KP_BENCH_SLOW_FRAME_US");
  // 0 turns the slow frame listing off; atof also gives 0 for text that is not a number.
  const double slow = slowText ? std::atof(slowText) : 0;
  kp::ScriptedPointer pointer(options.width, options.height);
  // Session and pointer carry on from one iteration to the next, while the figures and the
  // script's frame numbers start anew.
  for (auto _ : state) {
    Figures figures;
    bool startingScene = false;  // the scene changed in the frame before
    // Room for every frame up front, so that recording a time does not allocate while the heap
    // trace is on.
    figures.times.reserve(static_cast<size_t>(run.frames));
    for (long frame = 1; frame <= run.frames && !session.QuitAsked(); ++frame) {
      bool pause = false, resume = false;
      kp::InputEvents events = pointer.Next(script.EventsAt(frame), &pause, &resume);
      // Sent before the clock starts, so the cost of a pause or resume is not part of the frame's
      // time.
      if (pause) engine.SendApplicationPause(true);
      if (resume) engine.SendApplicationPause(false);
      // Asked for again before each frame, warm-up included. The pointer is not null here: it is
      // cleared only for WithoutRenderModule.
      if (run.drawing == Drawing::Software) render->DrawNextFrame();
      bool measured = frame > kWarmFrames;
      // Traces start at frame 301, so the warm-up does not use up the limit.
      if (measured && frame == kWarmFrames + 1 && trace) TraceHeap(true, std::atol(trace));
      // Taken before the frame; an equal version afterwards makes the frame a steady one.
      uint64_t shape = engine.TreeVersion();
      const kp::Scene* sceneBefore = engine.ActiveScene();
      long before = HeapAllocations();
      auto t0 = std::chrono::steady_clock::now();
      engine.Frame(events);
      auto t1 = std::chrono::steady_clock::now();
      long made = HeapAllocations() - before;
      // Looked at after the second clock reading, in warm-up frames too, so a failed load ends the
      // run at once.
      if (session.SceneLoads().Failed(&error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      if (!measured) continue;
      double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
      // A stage scene loaded behind the loading curtain, and its first frame (every component's
      // Start, the terrain laid): not frames of play.
      bool loading = engine.ActiveScene() != sceneBefore || startingScene;
      // Must follow the line above, which still needs the previous frame's value. If the scene
      // changes in frame 1000, frames 1000 and 1001 count as loads and 1002 is play again.
      startingScene = engine.ActiveScene() != sceneBefore;
      if (loading) {
        figures.AddLoad(us);
        continue;
      }
      if (trace && measured && made > 0)
        std::fprintf(stderr, "---- frame %ld: %ld allocations, %s\n", frame, made,
                     engine.TreeVersion() == shape ? "steady" : "the tree changed");
      if (slow > 0 && us > slow)
        std::fprintf(stderr, "frame %ld: %.1f us, %ld allocations\n", frame, us, made);
      figures.Add(frame, us, made, engine.TreeVersion() == shape);
    }
    TraceHeap(false);
    // Happens when the session quits early or no frame of play was measured; Report would then
    // index an empty list.
    if (figures.times.empty()) {
      state.SkipWithError("the run ended before the measured frames");
      return;
    }
    figures.Report(state);
  }
  // The session ends first; then the store and run state are put back for the next benchmark.
  session.Finish();
  kp::Store::UseMemory();
  ResetRun(Family::Main);
}

}  // namespace bench
