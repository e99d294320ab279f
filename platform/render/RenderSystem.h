#pragma once
// Draws the loaded scenes: every camera in depth order (world renderers sorted by z, farther
// first, then by sorting order and tree order), then every canvas. Also tells renderers when
// they enter or leave the main camera's view. What it draws comes from the render registry
// (RenderRegistry.h), never from a walk of the tree; the lists of a frame keep their room.

#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace kp {

class RenderSystem : public EngineModule {
 public:
  // Headless (no window): draws into an off-screen software surface, only on frames asked for.
  // With a window: `nativeRenderer` is the window's SDL_Renderer, drawn every frame.
  RenderSystem(const EngineConfig& config, void* nativeRenderer);
  ~RenderSystem() override;

  void AfterLateUpdate() override;
  // Reads the image sizes of the tree's sprites and makes room for its particles (inactive
  // objects' too) before they are first drawn.
  void TreeBuilt(Object& root) override;
  void Render() override;
  void SceneUnloaded() override;

  // Headless: draw the coming frame (for a screenshot).
  void DrawNextFrame() { drawNext_ = true; }
  // Reads back what was drawn last and writes a PNG. False with `error`.
  bool SaveScreenshot(const std::string& path, std::string* error);
  // Draws the current state now (headless tools).
  void DrawNow();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool drawNext_ = false;
  bool window_ = false;
};

std::unique_ptr<EngineModule> CreateRenderModule(const EngineConfig& config, void* nativeRenderer);

}  // namespace kp
