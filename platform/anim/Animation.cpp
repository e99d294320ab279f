/*
 * Plays animation clips on an object by keeping one state per clip and moving its time as Advance
 * is called. The clip fields become states on demand in EnsureLoaded. Play and PlayQueued choose
 * what is enabled; Advance then steps enabled states through AdvanceState, which poses the object,
 * sends the clip's events and returns unused frame time for the next queued clip. Event handlers
 * may call back into this class or destroy it, so states carry a generation count and a deferral
 * mark, and a guard pointer is checked after each step.
 */
#include "platform/anim/Animation.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace kp {

KP_REGISTER(Animation) {
  t.Field("clips", &Animation::clips);
  t.Field("clip", &Animation::clip);
  t.Field("playAutomatically", &Animation::playAutomatically);
  t.Field("unscaledTime", &Animation::unscaledTime);
  t.Op("Play", &Animation::PlayOp);
  t.Op("PlayQueued", &Animation::PlayQueuedOp);
  t.Op("Stop", &Animation::StopOp);
  t.Op("Rewind", &Animation::RewindOp);
  t.Op("Sample", &Animation::Sample);
}

// ---------------------------------------------------------------- AnimationState

void AnimationState::SetTime(double seconds) {
  time_ = seconds;
  fresh_ = true;
  // Tells an AdvanceState that is sending events that a handler has moved the time, so it leaves
  // the new time alone.
  ++generation_;
}

float AnimationState::NormalizedTime() const {
  return clip_->length > 0 ? static_cast<float>(time_ / clip_->length) : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { SetTime(static_cast<double>(t) * clip_->length); }

// ---------------------------------------------------------------- loading

bool Animation::EnsureLoaded() {
  // Clips named after the component was created (code that adds the player and then fills
  // its fields) are picked up on the next use.
  if (loaded_ && clips.size() == syncedClips_ && clip == syncedDefault_) return true;
  if (!System()) return false;
  loaded_ = true;
  // Recorded before loading: a path that fails to load is not retried on each use, only when the
  // clip fields change.
  syncedClips_ = clips.size();
  syncedDefault_ = clip;
  for (auto& path : clips) AddState(path);
  if (!clip.empty() && !Find(clip)) AddState(clip);
  default_ = clip.empty() ? nullptr : Find(clip);
  if (!default_ && !states_.empty()) default_ = states_.front().get();
  return true;
}

bool Animation::AddClip(const std::string& path) { return EnsureLoaded() && AddState(path); }

bool Animation::AddState(const std::string& path) {
  for (auto& s : states_)
    if (s->path_ == path) return true;
  const AnimationClip* c = System()->Clip(path);
  if (!c) return false;  // the system has reported the file
  // States are looked up by name, so a second file with the same clip name would be ambiguous and
  // is refused.
  if (AnimationState* same = Find(c->name)) {
    Log::Error("Animation on \"" + GetObject()->Path() + "\": clips \"" + same->path_ +
               "\" and \"" + path + "\" are both named \"" + c->name + "\"");
    return false;
  }
  // Each state is its own allocation, so pointers handed out stay valid when states_ grows.
  auto s = std::make_unique<AnimationState>();
  s->name_ = c->name;
  s->path_ = path;
  s->clip_ = c;
  s->wrapMode = c->wrap;
  states_.push_back(std::move(s));
  if (!default_) default_ = states_.back().get();
  return true;
}

void Animation::Bind(AnimationState& s) { s.binding_.BindReporting(*s.clip_, *GetObject()); }

AnimationState* Animation::Find(std::string_view name) const {
  // Names are tried across all states before paths, so a name wins over another state's path.
  for (auto& s : states_)
    if (s->name_ == name) return s.get();
  for (auto& s : states_)
    if (s->path_ == name) return s.get();
  return nullptr;
}

AnimationState* Animation::FindOrWarn(std::string_view name) {
  if (!EnsureLoaded()) return nullptr;
  if (AnimationState* s = Find(name)) return s;
  if (std::find(warnedNames_.begin(), warnedNames_.end(), name) == warnedNames_.end()) {
    warnedNames_.emplace_back(name);
    Log::Warn("Animation on \"" + GetObject()->Path() + "\": no clip \"" + warnedNames_.back() +
              "\"");
  }
  return nullptr;
}

void Animation::Prepare() {
  if (!EnsureLoaded()) return;
  for (auto& s : states_)
    if (!s->binding_.Bound() || s->binding_.Stale()) Bind(*s);
}

AnimationState* Animation::State(std::string_view name) {
  return EnsureLoaded() ? Find(name) : nullptr;
}

AnimationState* Animation::DefaultState() { return EnsureLoaded() ? default_ : nullptr; }

const AnimationClip* Animation::DefaultClip() {
  AnimationState* s = DefaultState();
  return s ? s->clip_ : nullptr;
}

int Animation::StateCount() { return EnsureLoaded() ? static_cast<int>(states_.size()) : 0; }

AnimationState* Animation::StateAt(int index) {
  if (index < 0 || index >= StateCount()) return nullptr;
  return states_[static_cast<size_t>(index)].get();
}

// ---------------------------------------------------------------- control

void Animation::StartState(AnimationState& s) {
  // Playing an already enabled state does not restart it; a disabled one begins at its stored
  // time, which callers may set beforehand.
  if (s.enabled) return;
  s.enabled = true;
  s.weight = 1;
  // True when an event handler starts a state during Advance, so that the same pass does not step
  // it.
  s.deferred_ = advancing_;
  if (!s.binding_.Bound() || s.binding_.Stale()) Bind(s);
}

void Animation::StopState(AnimationState& s) {
  s.enabled = false;
  s.time_ = 0;
  s.fresh_ = true;
  ++s.generation_;
}

bool Animation::Play() {
  if (!EnsureLoaded() || !default_) return false;
  return Play(default_->name_);
}

bool Animation::Play(std::string_view name) {
  AnimationState* s = FindOrWarn(name);
  if (!s) return false;
  queue_.clear();
  for (auto& other : states_)
    if (other.get() != s && other->enabled) StopState(*other);
  StartState(*s);
  return true;
}

bool Animation::PlayQueued(std::string_view name) {
  AnimationState* s = FindOrWarn(name);
  if (!s) return false;
  if (!IsPlaying()) {
    s->SetTime(0);
    return Play(name);
  }
  // Only Once clips end by themselves, so behind a looping clip this entry waits until that clip
  // is stopped by name.
  queue_.push_back(s->name_);
  return true;
}

void Animation::Stop() {
  queue_.clear();
  for (auto& s : states_)
    if (s->enabled || s->time_ != 0) StopState(*s);
}

void Animation::Stop(std::string_view name) {
  AnimationState* s = State(name);
  if (!s) return;
  std::erase(queue_, s->name_);
  StopState(*s);
}

bool Animation::IsPlaying() const {
  for (auto& s : states_)
    if (s->enabled) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  AnimationState* s = Find(name);
  return s && s->enabled;
}

void Animation::Rewind() {
  if (!EnsureLoaded()) return;
  for (auto& s : states_) s->SetTime(0);
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* s = State(name)) s->SetTime(0);
}

void Animation::Sample() {
  if (!EnsureLoaded()) return;
  for (auto& s : states_) {
    if (!s->enabled) continue;
    if (!s->binding_.Bound()) Bind(*s);
    s->binding_.Sample(*s->clip_, s->clip_->WrapTime(s->time_, s->wrapMode));
  }
}

// ---------------------------------------------------------------- playback

void Animation::OnEnable() {
  AnimPlayer::OnEnable();
  if (playAutomatically && EnsureLoaded() && !IsPlaying()) Play();
}

float Animation::AdvanceState(AnimationState& s, float dt) {
  const AnimationClip& c = *s.clip_;
  if (!s.binding_.Bound()) Bind(s);
  double speed = s.speed;
  double d = static_cast<double>(dt) * speed;
  double len = c.length;
  double from = s.time_;
  double to = from + d;
  bool ended = false;
  // Stays -1 unless the clip ends in this step; then it holds the real seconds left over. A 1 s
  // clip at 0.9 with dt 0.25 and speed 2 would reach 1.4, leaving 0.4 / 2 = 0.2 s.
  float leftover = -1;
  if (s.wrapMode == WrapMode::Once && d != 0) {
    // A once clip runs between its two ends; a time set outside them starts at the nearer one.
    from = std::clamp(from, 0.0, len);
    to = from + d;
    if (d > 0 && to >= len) {
      leftover = static_cast<float>((to - len) / speed);
      to = len;
      ended = true;
    } else if (d < 0 && to <= 0) {
      leftover = static_cast<float>(to / speed);
      to = 0;
      ended = true;
    }
  }
  s.time_ = to;
  s.binding_.Sample(c, c.WrapTime(to, s.wrapMode));
  // With no movement the pose is refreshed but no events go out, and fresh_ is kept for the next
  // moving step.
  if (d == 0) return -1;

  bool fresh = s.fresh_;
  s.fresh_ = false;
  unsigned generation = s.generation_;
  bool undisturbed = true;
  Ptr<Animation> self(this);
  SendClipEvents(
      *GetObject(), c, s.wrapMode, from, to, fresh, s.warned_, [&](const EventCrossing& at) {
        // self is tested first, since a handler may have destroyed this component and s with it.
        if (!self || s.generation_ != generation || !s.enabled || !IsActiveAndEnabled()) {
          undisturbed = false;
          return false;
        }
        // If an event at 0.5 pauses a step from 0.4 to 0.7, the time stays at 0.5.
        if (s.speed != speed) {
          // Paused or turned around by its own event: go on from the event's time.
          s.time_ = at.at;
          s.binding_.Sample(c, c.WrapTime(at.at, s.wrapMode));
          undisturbed = false;
          return false;
        }
        return true;
      });
  if (!self || !undisturbed || !ended) return -1;
  // Resets the time without sampling again, so the end pose set above is not replaced by the first
  // one.
  StopState(s);
  return std::max(leftover, 0.0f);
}

void Animation::Advance(float dt) {
  if (!EnsureLoaded() || states_.empty()) return;
  Ptr<Animation> self(this);
  advancing_ = true;
  float leftover = -1;
  // Going by index stays valid when a handler adds clips, which can reallocate states_.
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = *states_[i];
    if (!s.enabled || s.deferred_) continue;
    leftover = std::max(leftover, AdvanceState(s, dt));
    // Once the component is gone no member may be touched, not even advancing_.
    if (!self) return;
  }
  // The next queued clip starts where the last one ended, with the rest of the frame.
  if (!queue_.empty() && !IsPlaying()) {
    AnimationState* next = Find(queue_.front());
    // At most one queued clip starts per call, even if it ends within the leftover time.
    queue_.erase(queue_.begin());
    if (next) {
      next->SetTime(0);
      StartState(*next);
      next->deferred_ = false;
      // When the previous clip was stopped rather than ended, leftover is -1 and becomes a zero
      // step, which still poses the object.
      AdvanceState(*next, std::max(leftover, 0.0f));
      if (!self) return;
    }
  }
  advancing_ = false;
  for (auto& s : states_) s->deferred_ = false;
}

}  // namespace kp
