// One frame of 500 clip players, each moving, scaling and tinting its sprite.
#include <benchmark/benchmark.h>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Times the animation module's AfterUpdate alone; the rest of an engine frame runs once, before
// the loop.
void BM_Animate500Players(benchmark::State& state) {
  kp::EngineConfig config;
  kp::Engine engine(config);
  auto* anim =
      static_cast<kp::AnimationSystem*>(engine.AddModule(kp::CreateAnimationModule(config)));
  for (int i = 0; i < 500; ++i) {
    kp::Object* o = engine.CreateObject("Sprite" + std::to_string(i));
    // Kept inactive until sprite and clips are set, so the player is complete when it becomes
    // active.
    o->SetActive(false);
    o->Add<kp::SpriteRenderer>()->sprite = "fx/star";
    auto* a = o->Add<kp::Animation>();
    a->clips = {"TestBench/Pulse"};
    o->SetActive(true);
    // Start times run from 0 to 4.99, so the players do not all sample the same moment.
    a->State("Pulse")->SetTime(i * 0.01);  // spread over the loop
  }
  engine.Frame();
  // A smaller count would make the figure look too good.
  if (anim->PlayerCount() != 500) state.SkipWithError("the players did not start");
  for (auto _ : state) anim->AfterUpdate();
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Animate500Players)->Unit(benchmark::kMicrosecond);

}  // namespace
