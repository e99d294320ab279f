// Making one enemy wave: a copy of the widest Basic wave (eight goblin planes) on Woods, placed
// and woken as a spawn marker makes it, then destroyed again. It is the heaviest thing a frame
// of a stage-1 fight does.
#include <benchmark/benchmark.h>

#include "bench/HeapCount.h"
#include "bench/WoodsEngine.h"
#include "bench/WoodsProfile.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"

namespace {

void BM_WaveCopyBasic24(benchmark::State& state) {
  bench::SaveFightProfile(10);
  kp::Engine engine;
  engine.AddModule(kp::CreateRenderModule(engine.Config(), nullptr));
  std::string error;
  if (!bench::LoadWoods(engine, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.Frame();
  const std::string wave = "EnemyWaves/Basic/EnemyWaveBasic24";
  long allocs = 0;
  for (auto _ : state) {
    long before = bench::HeapAllocations();
    kp::Object* copy = engine.Instantiate(wave, {0, 40, 1}, {}, nullptr, &error);
    allocs += bench::HeapAllocations() - before;
    if (!copy) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.PauseTiming();
    engine.Destroy(copy);
    engine.Frame();
    state.ResumeTiming();
  }
  state.counters["allocs_per_copy"] =
      static_cast<double>(allocs) / static_cast<double>(state.iterations());
  kp::Store::UseMemory();
}
BENCHMARK(BM_WaveCopyBasic24)->Unit(benchmark::kMicrosecond);

}  // namespace
