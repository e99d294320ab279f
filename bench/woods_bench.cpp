// Simulated frames of "Woods" in flight with every gun at level 10, headless (no drawing).
#include <benchmark/benchmark.h>

#include "bench/WoodsProfile.h"
#include "menus/PopUpHandler.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "world/LevelGenerator.h"

namespace {

void BM_WoodsFlightLevel10(benchmark::State& state) {
  bench::SaveWoodsLevel10Profile();
  kp::Engine engine;
  engine.AddModule(kp::CreateAudioModule(engine.Config()));
  engine.AddModule(kp::CreateAnimationModule(engine.Config()));
  engine.AddModule(kp::CreatePhysicsModule(engine.Config()));
  std::string error;
  if (!engine.LoadSceneNow("Woods", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.Frame();
  PlaneManager::Instance()->StartPlaying();
  // The finger stays down, so the guns keep firing and time stays normal.
  kp::InputEvents hold;
  hold.pressed = true;
  hold.held = true;
  hold.position = {270, 300};
  engine.Frame(hold);
  hold.pressed = false;
  for (int i = 0; i < 120; ++i) engine.Frame(hold);
  for (auto _ : state) engine.Frame(hold);
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  kp::Store::UseMemory();
}
BENCHMARK(BM_WoodsFlightLevel10)->Unit(benchmark::kMicrosecond);

}  // namespace
