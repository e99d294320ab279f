// Simulated frames of "Woods" in flight with every gun at level 10, headless (no drawing).
#include <benchmark/benchmark.h>

#include "bench/WoodsEngine.h"
#include "bench/WoodsProfile.h"
#include "menus/PopUpHandler.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Engine.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "world/LevelGenerator.h"

namespace {

void BM_WoodsFlightLevel10(benchmark::State& state) {
  bench::SaveWoodsLevel10Profile();
  kp::Engine engine;
  std::string error;
  if (!bench::LoadWoods(engine, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  kp::InputEvents hold = bench::TakeOff(engine);
  // These 120 held frames run before the timed loop, so the frames right after take-off stay out
  // of the figure.
  for (int i = 0; i < 120; ++i) engine.Frame(hold);
  for (auto _ : state) engine.Frame(hold);
  // As a rate counter, the frame count is divided by the measured time: 1,000 frames in 0.5 s show
  // as 2,000. The loop must therefore keep to one engine frame per iteration.
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  kp::Store::UseMemory();
}
BENCHMARK(BM_WoodsFlightLevel10)->Unit(benchmark::kMicrosecond);

}  // namespace
