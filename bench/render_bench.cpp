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

// The same through the window's accelerated renderer (run it under Xvfb; skipped without a
// display).
void BM_Render1000SpritesInWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display");
    return;
  }
  SDL_Window* window =
      SDL_CreateWindow("bench", 0, 0, kp::kDesignWidth, kp::kDesignHeight, SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!r) {
    state.SkipWithError("no accelerated renderer");
    if (window) SDL_DestroyWindow(window);
    return;
  }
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
