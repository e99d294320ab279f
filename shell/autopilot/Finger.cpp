/*
 * Keeps the latest Hold, Lift or Tap as a request, which Write turns into one frame of pointer
 * events; until Write runs, down_ and at_ stay as they were.
 */
#include "shell/autopilot/Finger.h"

namespace autopilot {

void Finger::Hold(kp::Vec2 p) {
  want_ = Want::Hold;
  wanted_ = p;
}

void Finger::Lift() { want_ = Want::Lift; }

void Finger::Tap(kp::Vec2 p) {
  wanted_ = p;
  step_ = Step::Press;
  want_ = Want::Keep;
}

void Finger::Write(kp::InputEvents& e) {
  const bool back = e.back;
  e = kp::InputEvents{};
  e.back = back;
  // A tap starts from a lifted finger.
  if (step_ == Step::Press && down_) want_ = Want::Lift;
  // Tapping while held takes three writes: the first releases and resets want_ to Keep, the second
  // presses here, the third releases.
  if (step_ == Step::Press && !down_ && want_ != Want::Lift) {
    at_ = wanted_;
    down_ = true;
    e.pressed = e.held = e.moved = true;
    step_ = Step::Release;
  } else if (step_ == Step::Release) {
    down_ = false;
    e.released = true;
    step_ = Step::None;
  } else if (want_ == Want::Lift) {
    if (down_) e.released = true;
    down_ = false;
  } else if (want_ == Want::Hold) {
    e.pressed = !down_;
    e.moved = !down_ || !(at_ == wanted_);
    e.held = true;
    at_ = wanted_;
    down_ = true;
  } else if (down_) {
    e.held = true;
  }
  if (want_ == Want::Lift) want_ = Want::Keep;
  e.position = at_;
}

}  // namespace autopilot
