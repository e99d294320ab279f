#pragma once
// The autopilot (`--autopilot`): a virtual finger that flies the plane as a good player does,
// fed to the game as the pointer of every frame (an input step of the engine). In flight it
// keeps the finger down where the rules put the plane (AutopilotRules.h); it lifts the finger
// to fire a charged super weapon from the slow-time screen; it taps the start circle, buys the
// second chance when the stars allow, resumes a pause, and after game over reports the run
// and plays again. It reads the world as the game does and nothing but the seed decides it.

#include <string>

#include "platform/engine/Input.h"
#include "shell/autopilot/AutopilotRules.h"
#include "shell/autopilot/AutopilotSight.h"
#include "shell/autopilot/Finger.h"

namespace autopilot {

class Autopilot {
 public:
  // The input step: this frame's pointer events.
  void Step(long frame, kp::InputEvents& events);

  // The moment of the flight the rules read; what the finger does then.
  struct Flight {
    bool steering = false;  // in play, normal time
    bool canSlowTime = false;
    bool weaponOn = false;
    bool bossScene = false;  // the boss's arrival or dialog
  };
  enum class Move { Hold, Lift };
  // Hold the finger at the goal, or lift it for `weapon` (set then).
  static Move Decide(const Flight& f, const Sight& s, const Arsenal& a, Goal& goal, Weapon& weapon);

 private:
  // Each situation waits a little, as a player's eye and hand would, before a tap.
  bool Waited(const std::string& situation, long frames);
  // A tap on the button that calls `operation` and takes a press now; false when there is none.
  bool TapButton(const std::string& operation);
  void Fly();
  void ReportRunOver();

  Finger finger_;
  SightReader sight_;
  std::string situation_;
  long situationFrames_ = 0;
  Weapon pending_ = Weapon::None;  // the finger was lifted to fire this one
  long pendingFrames_ = 0;
  bool reported_ = false;  // this game over was reported
  int runs_ = 0;
  int stage_ = 0;  // the stage last logged (with --verbose)
};

}  // namespace autopilot
