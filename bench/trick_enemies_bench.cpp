// A steady frame of Woods with one of each trick enemy in view: a tesla pair joined by its
// lightning, an air mine, a mace goblin swinging, a gyrocopter with its rotor, a jet-pack
// goblin, a homing rocket aiming (held in place), a lane of fireballs, tesla heads with their
// beam and the air labyrinth, all holding still on the camera rig. Reports the frame's time
// and its heap allocations.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/HeapCount.h"
#include "bench/WoodsEngine.h"
#include "bench/WoodsProfile.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The game's content and one more template: every trick enemy on a still clip.
fs::path ContentWithTricks() {
  fs::path dir = fs::temp_directory_path() / ("kp-bench-tricks-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(kp::DefaultContentDir(), dir, fs::copy_options::recursive);
  Write(dir / "clips/Probe/Still.json",
        R"({"name": "Still", "length": 1, "wrap": "loop", "curves": []})");
  Write(dir / "templates/Probe/Tricks.json", R"({"name": "Tricks", "children": [
    {"template": "Enemies/TeslaPair", "with": {"path": "Probe/Still"}, "position": [0, 9, 0]},
    {"template": "Enemies/AirMine", "with": {"path": "Probe/Still"}, "position": [-6, 3, 0]},
    {"template": "Enemies/MaceGoblin", "with": {"path": "Probe/Still"}, "position": [4, 2, 0]},
    {"template": "Enemies/Helicopter", "with": {"path": "Probe/Still"}, "position": [-4, -4, 0]},
    {"template": "Enemies/JetPackGoblin", "with": {"path": "Probe/Still"}, "position": [5, -5, 0]},
    {"template": "Enemies/HomingRocket", "with": {"speed": 0}, "position": [0, -1, 0]},
    {"template": "Enemies/Fireball", "with": {"path": "Probe/Still"}, "position": [0, -12, 0]},
    {"template": "Enemies/TeslaHeads", "with": {"path": "Probe/Still"}, "position": [0, 13, 0]},
    {"template": "Enemies/AirLabyrinth", "position": [0, -30, 0]}]})");
  return dir;
}

void BM_TrickEnemiesSteadyFrame(benchmark::State& state) {
  bench::SaveFightProfile(10);
  fs::path dir = ContentWithTricks();
  {
    kp::EngineConfig config;
    config.contentDir = dir.string();
    kp::Engine engine(config);
    engine.AddModule(kp::CreateRenderModule(engine.Config(), nullptr));
    std::string error;
    if (!bench::LoadWoods(engine, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine.Frame();
    kp::Object* tricks = engine.Instantiate("Probe/Tricks", engine.FindPath("CameraRig"));
    if (!tricks) {
      state.SkipWithError("the trick enemies were not made");
      return;
    }
    for (int i = 0; i < 120; ++i) engine.Frame();  // seen, their clips bound, the guns firing
    // The rocket's fuse was lit at 1 s: it stays, so that nothing is made or destroyed.
    tricks->Child(5)->BroadcastMessage("AvoidAutoDestruction");
    long allocs = 0;
    for (auto _ : state) {
      long before = bench::HeapAllocations();
      engine.Frame();
      allocs += bench::HeapAllocations() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
  }
  fs::remove_all(dir);
  kp::Store::UseMemory();
}
BENCHMARK(BM_TrickEnemiesSteadyFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
