#pragma once
// The autopilot's finger: held down somewhere, lifted, or tapping a point (down one frame, up
// the next). Each frame it becomes the pointer part of the frame's input events.

#include "platform/engine/Input.h"

namespace autopilot {

class Finger {
 public:
  // Held at `p` (screen pixels, origin bottom left); pressed first when it was up.
  void Hold(kp::Vec2 p);
  // Lifted; nothing when it is up already.
  void Lift();
  // Lifted if it holds, then down at `p` and up again on the frame after.
  void Tap(kp::Vec2 p);
  // A tap is under way: the frames to come are already decided.
  bool Busy() const { return step_ != Step::None; }
  bool Down() const { return down_; }
  kp::Vec2 Position() const { return at_; }

  // This frame's pointer events (the back key passes through as it came).
  void Write(kp::InputEvents& e);

 private:
  enum class Step { None, Press, Release };
  enum class Want { Keep, Hold, Lift };
  Want want_ = Want::Keep;
  Step step_ = Step::None;
  bool down_ = false;
  kp::Vec2 at_, wanted_;
};

}  // namespace autopilot
