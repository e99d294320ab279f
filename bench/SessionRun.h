#pragma once
// Runs the game's own session (the profile store, the engine with every module, a scene, as the
// binary sets them up) on a scripted input, timing every frame on its own and counting the heap
// allocations each makes. The session benchmarks report its figures.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace bench {

enum class Drawing { Headless, WithoutRenderModule, Software };

struct SessionRun {
  std::string input;  // the input script, under bench/
  std::string scene = "Woods";
  long frames = 6600;  // frames to run; the first kWarmFrames are not measured
  Drawing drawing = Drawing::Headless;
  // Writes the profile the flight starts on (the store is the session's scratch one, in
  // memory); the run state is reset and the scene loaded again after it. Returns an error
  // text, empty when the profile is as wanted.
  std::function<std::string()> profile;
  // Checks the run state once the scene has loaded on that profile: an error text or empty.
  std::function<std::string()> check;
};

inline constexpr long kWarmFrames = 300;

// Runs it once per benchmark iteration and sets the counters: median_us (also the iteration
// time), p99_us, heaviest_us and heaviest_frame over every measured frame; steady frames (the
// object tree did not change shape: nothing was made or destroyed) with heaviest_steady_us,
// steady_allocs_per_frame and steady_frames_with_allocs; allocs_per_frame and
// frames_with_allocs over every measured frame. A frame in which the next stage scene loads
// (behind the loading curtain) and that scene's first frame are not frames of play: they are
// left out of those figures and counted in scene_loads and heaviest_load_us. KP_BENCH_HEAP_TRACE=N
// prints where the measured frames allocate; KP_BENCH_SLOW_FRAME_US=T lists the frames slower than
// T us.
void Run(benchmark::State& state, const SessionRun& run);

}  // namespace bench
