#include "platform/app/DesktopInput.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {

int Index(DesktopInput::Action a) { return static_cast<int>(a); }

// A stick axis past the dead zone, scaled so that the speed starts from 0 at its edge.
float Deflection(float v) {
  float m = std::fabs(v);
  if (!(m > DesktopInput::kDeadZone)) return 0;  // also a NaN
  float s = std::min(1.0f, (m - DesktopInput::kDeadZone) / (1 - DesktopInput::kDeadZone));
  return v < 0 ? -s : s;
}

}  // namespace

DesktopInput::DesktopInput(int width, int height)
    : width_(static_cast<float>(width)), height_(static_cast<float>(height)) {
  finger_ = {width_ / 2, height_ / 2};
}

Vec2 DesktopInput::FromTop(float x, float y) const { return {x, height_ - y}; }

bool DesktopInput::Holds(Action a) const { return held_[0][Index(a)] || held_[1][Index(a)]; }

// A press or a lift of the one finger the mouse, the keys and the pads share.
void DesktopInput::Hold(bool wasHeld) {
  bool now = Held();
  if (!wasHeld && now) pending_.pressed = true;
  if (wasHeld && !now) pending_.released = true;
}

void DesktopInput::MouseDown(float x, float y) {
  bool wasHeld = Held();
  mouseHeld_ = true;
  finger_ = FromTop(x, y);
  pending_.moved = true;
  control_ = Control::Touch;
  Hold(wasHeld);
}

void DesktopInput::MouseUp(float x, float y) {
  if (!mouseHeld_) return;
  bool wasHeld = Held();
  mouseHeld_ = false;
  finger_ = FromTop(x, y);
  pending_.moved = true;
  control_ = Control::Touch;
  Hold(wasHeld);
}

// A mouse that moves with no button down is not a finger: it leaves the keys' finger alone.
void DesktopInput::MouseMove(float x, float y) {
  if (!mouseHeld_) return;
  finger_ = FromTop(x, y);
  pending_.moved = true;
  control_ = Control::Touch;
}

void DesktopInput::Set(Source source, Action action, bool down) {
  control_ = source == Source::Keys ? Control::Keys : Control::Pad;
  // The back key acts when it is let go, even when its press went to another window.
  if (action == Action::Back && !down) pending_.back = true;
  bool& slot = held_[static_cast<int>(source)][Index(action)];
  if (slot == down) return;
  bool wasHeld = Held();
  slot = down;
  int shortcut = Index(action) - Index(Action::Shortcut1);
  if (down && shortcut >= 0 && shortcut < kShortcutCount) pending_.shortcuts |= 1u << shortcut;
  Hold(wasHeld);
}

void DesktopInput::Stick(float x, float y) {
  stick_ = {Deflection(x), -Deflection(y)};
  if (stick_.x != 0 || stick_.y != 0) control_ = Control::Pad;
}

void DesktopInput::LetGo(Source source) {
  bool wasHeld = Held();
  held_[static_cast<int>(source)].fill(false);
  if (source == Source::Pad) stick_ = {};
  Hold(wasHeld);
}

Vec2 DesktopInput::Direction() const {
  Vec2 d{static_cast<float>(Holds(Action::Right)) - static_cast<float>(Holds(Action::Left)),
         static_cast<float>(Holds(Action::Up)) - static_cast<float>(Holds(Action::Down))};
  d = {std::clamp(d.x + stick_.x, -1.0f, 1.0f), std::clamp(d.y + stick_.y, -1.0f, 1.0f)};
  // A diagonal is no faster than a straight line.
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length > 1) d = {d.x / length, d.y / length};
  return d;
}

InputEvents DesktopInput::TakeFrame(float dt) {
  Vec2 d = Direction();
  if (Held() && (d.x != 0 || d.y != 0)) {
    float step = kFingerSpeed * height_ * dt;
    finger_ = {std::clamp(finger_.x + d.x * step, 0.0f, width_),
               std::clamp(finger_.y + d.y * step, 0.0f, height_)};
    pending_.moved = true;
  }
  InputEvents e = pending_;
  e.held = Held();
  e.position = finger_;
  e.control = control_;
  pending_ = InputEvents{};
  return e;
}

}  // namespace kp
