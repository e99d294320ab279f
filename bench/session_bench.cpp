// The game's own session on a scripted "Woods" flight with every gun at level 10: the median and
// the heaviest frame after the first 300, and the heap allocations a frame makes. Cases:
// headless (no drawing), headless without the render module (what the rest of the frame
// allocates), and the software renderer drawing every frame off screen.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/SessionRun.h"
#include "bench/WoodsProfile.h"
#include "shell/RunState.h"

namespace {

void RunFlight(benchmark::State& state, bench::Drawing drawing) {
  bench::SessionRun run;
  run.input = "woods_flight.input";
  run.frames = state.range(0);
  run.drawing = drawing;
  run.profile = [] {
    bench::SaveWoodsLevel10Profile();
    return std::string();
  };
  run.check = [] {
    const KobbinPlaneState& plane = MainRun().kobbinPlane;
    if (plane.mainGunLvl != 10 || plane.wingGunLvl != 10 || plane.sideGunLvl != 10)
      return std::string("the plane did not take the gun levels of the profile");
    return std::string();
  };
  bench::Run(state, run);
}

void BM_SessionWoodsLevel10Headless(benchmark::State& state) {
  RunFlight(state, bench::Drawing::Headless);
}
BENCHMARK(BM_SessionWoodsLevel10Headless)
    ->Arg(6600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SessionWoodsLevel10HeadlessWithoutRenderModule(benchmark::State& state) {
  RunFlight(state, bench::Drawing::WithoutRenderModule);
}
BENCHMARK(BM_SessionWoodsLevel10HeadlessWithoutRenderModule)
    ->Arg(6600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_SessionWoodsLevel10SoftwareRenderer(benchmark::State& state) {
  RunFlight(state, bench::Drawing::Software);
}
BENCHMARK(BM_SessionWoodsLevel10SoftwareRenderer)
    ->Arg(1800)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
