// A steady frame of Woods with one of each trick enemy in view: a tesla pair joined by its
// lightning, an air mine, a mace goblin swinging, a gyrocopter with its rotor, a jet-pack
// goblin, a homing rocket aiming (held in place), a lane of fireballs, tesla heads with their
// beam and the air labyrinth, all holding still on the camera rig. Reports the frame's time
// and its heap allocations.
#include <benchmark/benchmark.h>

#include "bench/WoodsEngine.h"
#include "platform/engine/Engine.h"

namespace {

// The game's content and one more template: every trick enemy on a still clip.
void AddTricks(const bench::ScratchContent& content) {
  content.Write("clips/Probe/Still.json",
                R"({"name": "Still", "length": 1, "wrap": "loop", "curves": []})");
  content.Write("templates/Probe/Tricks.json", R"({"name": "Tricks", "children": [
    {"template": "Enemies/TeslaPair", "with": {"path": "Probe/Still"}, "position": [0, 9, 0]},
    {"template": "Enemies/AirMine", "with": {"path": "Probe/Still"}, "position": [-6, 3, 0]},
    {"template": "Enemies/MaceGoblin", "with": {"path": "Probe/Still"}, "position": [4, 2, 0]},
    {"template": "Enemies/Helicopter", "with": {"path": "Probe/Still"}, "position": [-4, -4, 0]},
    {"template": "Enemies/JetPackGoblin", "with": {"path": "Probe/Still"}, "position": [5, -5, 0]},
    {"template": "Enemies/HomingRocket", "with": {"speed": 0}, "position": [0, -1, 0]},
    {"template": "Enemies/Fireball", "with": {"path": "Probe/Still"}, "position": [0, -12, 0]},
    {"template": "Enemies/TeslaHeads", "with": {"path": "Probe/Still"}, "position": [0, 13, 0]},
    {"template": "Enemies/AirLabyrinth", "position": [0, -30, 0]}]})");
}

void BM_TrickEnemiesSteadyFrame(benchmark::State& state) {
  bench::ScratchContent content("tricks");
  AddTricks(content);
  bench::WoodsFight fight(state, content.Dir());
  if (!fight.Ok()) return;
  kp::Engine& engine = fight.Engine();
  engine.Frame();
  kp::Object* tricks = engine.Instantiate("Probe/Tricks", engine.FindPath("CameraRig"));
  if (!tricks) {
    state.SkipWithError("the trick enemies were not made");
    return;
  }
  for (int i = 0; i < 120; ++i) engine.Frame();  // seen, their clips bound, the guns firing
  // The rocket's fuse was lit at 1 s: it stays, so that nothing is made or destroyed.
  tricks->Child(5)->BroadcastMessage("AvoidAutoDestruction");
  bench::FrameMeter meter;
  for (auto _ : state) meter.Measure([&] { engine.Frame(); });
  meter.Report(state);
}
BENCHMARK(BM_TrickEnemiesSteadyFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
