// Drawing 1,000 rotated, tinted sprites at 540x960 with the software renderer, off-screen.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

void BM_Render1000Sprites(benchmark::State& state) {
  kp::EngineConfig config;
  if (const char* a = std::getenv("BENCH_ASSETS")) config.assetDir = a;
  kp::Engine engine(config);
  auto* render =
      static_cast<kp::RenderSystem*>(engine.AddModule(kp::CreateRenderModule(config, nullptr)));
  kp::Object* cam = engine.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {0, 0, -10};
  cam->Add<kp::Camera>();
  for (int i = 0; i < 1000; ++i) {
    kp::Object* o = engine.CreateObject("S");
    o->transform.localPosition = {static_cast<float>(i % 30) * 0.6f - 9,
                                  static_cast<float>(i / 30) - 16, static_cast<float>(i % 7)};
    if (state.range(0))
      o->transform.localRotation = kp::Quat::Euler(0, 0, static_cast<float>(i) * 7);
    auto* s = o->Add<kp::SpriteRenderer>();
    s->sprite = "fx/star";
    if (state.range(1)) s->color = {1, 0.5f + static_cast<float>(i % 5) * 0.1f, 0.7f, 0.9f};
  }
  engine.Frame();
  render->AfterLateUpdate();
  for (auto _ : state) render->DrawNow();
}
BENCHMARK(BM_Render1000Sprites)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A hidden design-size window with an accelerated renderer, or null with the benchmark skipped
// (no display, or no such renderer).
SDL_Renderer* OpenHiddenWindow(benchmark::State& state, SDL_Window*& window) {
  if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return nullptr;
  }
  window = SDL_CreateWindow("bench", 0, 0, kp::kDesignWidth, kp::kDesignHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!r) {
    state.SkipWithError("no accelerated renderer");
    if (window) SDL_DestroyWindow(window);
  }
  return r;
}

// The same through the window's accelerated renderer (run it under Xvfb; skipped without a
// display).
void BM_Render1000SpritesInWindow(benchmark::State& state) {
  SDL_Window* window = nullptr;
  SDL_Renderer* r = OpenHiddenWindow(state, window);
  if (!r) return;
  {
    kp::EngineConfig config;
    kp::Engine engine(config);
    auto* render =
        static_cast<kp::RenderSystem*>(engine.AddModule(kp::CreateRenderModule(config, r)));
    kp::Object* cam = engine.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->Add<kp::Camera>();
    for (int i = 0; i < 1000; ++i) {
      kp::Object* o = engine.CreateObject("S");
      o->transform.localPosition = {static_cast<float>(i % 30) * 0.6f - 9,
                                    static_cast<float>(i / 30) - 16, 0};
      o->transform.localRotation = kp::Quat::Euler(0, 0, static_cast<float>(i) * 7);
      auto* s = o->Add<kp::SpriteRenderer>();
      s->sprite = "fx/star";
      s->color = {1, 0.7f, 0.7f, 0.9f};
    }
    render->AfterLateUpdate();
    for (auto _ : state) {
      render->DrawNow();
      SDL_RenderFlush(r);
      // Reading one pixel waits for the GPU to finish the frame.
      Uint32 pixel;
      SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
}
BENCHMARK(BM_Render1000SpritesInWindow)->Unit(benchmark::kMillisecond);

}  // namespace

// ---------------------------------------------------------------- a Woods flight, drawn
//
// "Woods" in flight with every gun at level 10 and the finger down, drawn every frame: off-screen
// with the software renderer, and in a window with the accelerated renderer (under Xvfb). After
// 300 frames of warming up, 1,200 frames are timed one by one; reported: the median and the
// heaviest whole frame and the same for the render module's share (visibility and drawing), the
// heap allocations per frame through operator new (all of the frame's, and the render module's),
// and SDL's own allocations per frame.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "bench/HeapCount.h"
#include "bench/WoodsEngine.h"
#include "bench/WoodsProfile.h"
#include "menus/PopUpHandler.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "world/LevelGenerator.h"

namespace {

std::atomic<long> g_sdlAllocs{0};
SDL_malloc_func g_sdlMalloc;
SDL_calloc_func g_sdlCalloc;
SDL_realloc_func g_sdlRealloc;
SDL_free_func g_sdlFree;

void* SDLCALL CountedMalloc(size_t n) {
  g_sdlAllocs.fetch_add(1, std::memory_order_relaxed);
  return g_sdlMalloc(n);
}
void* SDLCALL CountedCalloc(size_t n, size_t size) {
  g_sdlAllocs.fetch_add(1, std::memory_order_relaxed);
  return g_sdlCalloc(n, size);
}
void* SDLCALL CountedRealloc(void* p, size_t n) {
  g_sdlAllocs.fetch_add(1, std::memory_order_relaxed);
  return g_sdlRealloc(p, n);
}

// Counts SDL's allocations from here on (they all go through the same C allocator).
void CountSdlAllocations() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  SDL_GetMemoryFunctions(&g_sdlMalloc, &g_sdlCalloc, &g_sdlRealloc, &g_sdlFree);
  SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, g_sdlFree);
}

// Runs the render module, counting the time and the allocations spent inside it.
class Measured : public kp::EngineModule {
 public:
  explicit Measured(std::unique_ptr<kp::EngineModule> inner) : inner_(std::move(inner)) {}
  void FixedStep(float dt) override { inner_->FixedStep(dt); }
  void AfterUpdate() override { inner_->AfterUpdate(); }
  void AfterLateUpdate() override {
    Measure([&] { inner_->AfterLateUpdate(); });
  }
  void Render() override {
    Measure([&] { inner_->Render(); });
  }
  void BeforeDestroy(kp::Object& o) override { inner_->BeforeDestroy(o); }
  void SceneUnloaded() override { inner_->SceneUnloaded(); }

  kp::EngineModule* Inner() const { return inner_.get(); }
  double ms = 0;
  long allocs = 0;

 private:
  template <class F>
  void Measure(F f) {
    long a = bench::HeapAllocations();
    auto t0 = std::chrono::steady_clock::now();
    f();
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    allocs += bench::HeapAllocations() - a;
  }
  std::unique_ptr<kp::EngineModule> inner_;
};

// Flies Woods in `engine` with `render` (added, measured) and reports the frames. `beforeFrame`
// runs before every frame (headless: asks for the drawing), `afterFrame` after it, inside the
// timing.
template <class Before, class After>
void FlyWoods(benchmark::State& state, kp::Engine& engine, Measured& render, Before beforeFrame,
              After afterFrame) {
  std::string error;
  if (!bench::LoadWoods(engine, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  long before = bench::HeapAllocations();
  int* volatile probe = new int(1);  // the counting is linked in, or the figures below would lie
  delete probe;
  if (bench::HeapAllocations() == before) {
    state.SkipWithError("heap allocations are not being counted");
    return;
  }
  beforeFrame();
  engine.Frame();
  PlaneManager::Instance()->StartPlaying();
  kp::InputEvents hold;
  hold.pressed = true;
  hold.held = true;
  hold.position = {270, 300};
  beforeFrame();
  engine.Frame(hold);
  afterFrame();
  hold.pressed = false;
  for (int i = 0; i < 300; ++i) {
    beforeFrame();
    engine.Frame(hold);
    afterFrame();
  }
  constexpr int kFrames = 1200;
  std::vector<double> ms, renderMs;
  ms.reserve(kFrames);
  renderMs.reserve(kFrames);
  long allocs = 0, sdlAllocs = 0, over4 = 0;
  render.allocs = 0;
  for (auto _ : state) {
    for (int i = 0; i < kFrames; ++i) {
      long a = bench::HeapAllocations(), s = g_sdlAllocs.load();
      render.ms = 0;
      auto t0 = std::chrono::steady_clock::now();
      beforeFrame();
      engine.Frame(hold);
      afterFrame();
      auto t1 = std::chrono::steady_clock::now();
      allocs += bench::HeapAllocations() - a;
      sdlAllocs += g_sdlAllocs.load() - s;
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      renderMs.push_back(render.ms);
      if (render.ms > 4) ++over4;
    }
  }
  std::sort(ms.begin(), ms.end());
  std::sort(renderMs.begin(), renderMs.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["heaviest_ms"] = ms.back();
  state.counters["render_median_ms"] = renderMs[renderMs.size() / 2];
  state.counters["render_heaviest_ms"] = renderMs.back();
  state.counters["render_frames_over_4ms"] = static_cast<double>(over4);
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / kFrames;
  state.counters["render_allocs_per_frame"] = static_cast<double>(render.allocs) / kFrames;
  state.counters["sdl_allocs_per_frame"] = static_cast<double>(sdlAllocs) / kFrames;
  kp::Store::UseMemory();
}

void BM_WoodsFlightDrawnSoftware(benchmark::State& state) {
  CountSdlAllocations();
  bench::SaveWoodsLevel10Profile();
  kp::EngineConfig config;
  kp::Engine engine(config);
  auto* measured = static_cast<Measured*>(
      engine.AddModule(std::make_unique<Measured>(kp::CreateRenderModule(config, nullptr))));
  auto* render = static_cast<kp::RenderSystem*>(measured->Inner());
  FlyWoods(
      state, engine, *measured, [&] { render->DrawNextFrame(); }, [] {});
}
BENCHMARK(BM_WoodsFlightDrawnSoftware)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same headless run without drawing (as between screenshots): the render module only tells
// renderers when they enter or leave the view.
void BM_WoodsFlightHeadless(benchmark::State& state) {
  bench::SaveWoodsLevel10Profile();
  kp::EngineConfig config;
  kp::Engine engine(config);
  auto* measured = static_cast<Measured*>(
      engine.AddModule(std::make_unique<Measured>(kp::CreateRenderModule(config, nullptr))));
  FlyWoods(
      state, engine, *measured, [] {}, [] {});
}
BENCHMARK(BM_WoodsFlightHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WoodsFlightDrawnInWindow(benchmark::State& state) {
  CountSdlAllocations();
  SDL_Window* window = nullptr;
  SDL_Renderer* r = OpenHiddenWindow(state, window);
  if (!r) return;
  SDL_RenderSetLogicalSize(r, kp::kDesignWidth, kp::kDesignHeight);
  bench::SaveWoodsLevel10Profile();
  {
    kp::EngineConfig config;
    config.headless = false;
    kp::Engine engine(config);
    auto* measured = static_cast<Measured*>(
        engine.AddModule(std::make_unique<Measured>(kp::CreateRenderModule(config, r))));
    // Reading one pixel back waits for the frame to be drawn.
    FlyWoods(
        state, engine, *measured, [] {},
        [&] {
          Uint32 pixel;
          SDL_Rect one{0, 0, 1, 1};
          SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        });
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
}
BENCHMARK(BM_WoodsFlightDrawnInWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
