#include "shell/autopilot/AutopilotOption.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "shell/autopilot/Autopilot.h"

kp::GameOption AutopilotOption() {
  kp::GameOption o;
  o.name = "--autopilot";
  o.help = "Fly the plane by itself: dodge, shoot, collect, buy the second chance, play again";
  o.flag = true;
  o.apply = [](unsigned long long, std::string&) {
    // The finger lives as long as the engine that asks it each frame.
    auto pilot = std::make_shared<autopilot::Autopilot>();
    kp::Engine::Current().AddInputStage(
        [pilot](long frame, kp::InputEvents& events) { pilot->Step(frame, events); });
  };
  return o;
}
