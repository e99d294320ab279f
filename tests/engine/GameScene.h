#pragma once
// A game scene in this process with the modules a flight needs (physics and animation, and the
// render module when asked), loaded and run for one frame.

#include <memory>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderSystem.h"

namespace kptest {

// Null, with the reason in `error`, when the scene does not load.
inline std::unique_ptr<kp::Engine> LoadGameScene(const std::string& scene, std::string* error,
                                                 const kp::EngineConfig& config = {},
                                                 bool render = false) {
  auto engine = std::make_unique<kp::Engine>(config);
  engine->AddModule(kp::CreatePhysicsModule(engine->Config()));
  engine->AddModule(kp::CreateAnimationModule(engine->Config()));
  if (render) engine->AddModule(kp::CreateRenderModule(engine->Config(), nullptr));
  if (!engine->LoadSceneNow(scene, error)) return nullptr;
  engine->Frame();
  return engine;
}

}  // namespace kptest
