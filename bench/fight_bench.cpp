// A stage-1 fight in the game's own session: the scripted Woods flight of woods_fight.input
// (guns firing, waves flying in and shooting back, each of the four super weapons fired in turn
// from the slow-time screen, twice over), with the guns at level 0 and at level 10 (the other
// levels at 10). The figure
// that matters is the heaviest steady frame (nothing made or destroyed in it) and its heap
// allocations; frames that make or destroy objects (a wave arriving, stars scattering) are
// reported over all measured frames.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/SessionRun.h"
#include "bench/WoodsProfile.h"
#include "shell/RunState.h"

namespace {

void RunFight(benchmark::State& state, bench::Drawing drawing) {
  const int level = static_cast<int>(state.range(0));
  bench::SessionRun run;
  run.input = "woods_fight.input";
  run.frames = state.range(1);
  run.drawing = drawing;
  run.profile = [level] {
    bench::SaveFightProfile(level);
    return std::string();
  };
  run.check = [level] {
    const KobbinPlaneState& plane = MainRun().kobbinPlane;
    if (plane.mainGunLvl != level || plane.laserLvl != 10 || plane.laserWeaponNumber != 5)
      return std::string("the plane did not take the levels and charges of the profile");
    return std::string();
  };
  bench::Run(state, run);
}

void BM_FightWoodsHeadless(benchmark::State& state) { RunFight(state, bench::Drawing::Headless); }
BENCHMARK(BM_FightWoodsHeadless)
    ->Args({0, 5100})
    ->Args({10, 5100})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_FightWoodsSoftwareRenderer(benchmark::State& state) {
  RunFight(state, bench::Drawing::Software);
}
BENCHMARK(BM_FightWoodsSoftwareRenderer)
    ->Args({10, 2400})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
