#include "bench/WoodsEngine.h"

#include "plane/PlaneManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld2D.h"

namespace bench {

bool LoadWoods(kp::Engine& engine, std::string* error) {
  engine.AddModule(kp::CreateAudioModule(engine.Config()));
  engine.AddModule(kp::CreateAnimationModule(engine.Config()));
  engine.AddModule(kp::CreatePhysicsModule(engine.Config()));
  return engine.LoadSceneNow("Woods", error);
}

kp::InputEvents TakeOff(kp::Engine& engine) {
  engine.Frame();
  PlaneManager::Instance()->StartPlaying();
  kp::InputEvents hold;
  hold.pressed = true;
  hold.held = true;
  hold.position = {270, 300};
  engine.Frame(hold);
  hold.pressed = false;
  return hold;
}

}  // namespace bench
