#pragma once
// Times the loads of one scene in the game's own session (the profile store and the engine with
// every module the game runs: drawing, sound, animation, physics): the first load of the scene
// in the process (its templates, clips and art read for the first time) and the frame after it,
// then `Engine::LoadSceneNow` once an iteration, each load replacing the scene loaded before,
// with the heap allocations each load makes. The scene-load benchmarks report its figures.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace bench {

struct SceneLoads {
  std::string from;   // the scene the session opens on; empty: the build list's first
  std::string scene;  // the scene loaded
  // Puts the game's state back before each load (`first`: before the first load of the
  // process) and once the loads are done.
  std::function<void(bool first)> reset;
};

// Sets the counters first_load_ms, first_load_allocs and first_frame_ms (the frame after the
// first load); over the iterations' loads median_ms (each load is its iteration's time),
// heaviest_ms, allocs_per_load and loads. The run state is left fresh for what follows.
void TimeSceneLoads(benchmark::State& state, const SceneLoads& loads);

}  // namespace bench
