/*
 * Plays one controller state at a time: poses the object from that state's clip and moves to
 * another state when a transition allows it. Calls that need the controller go through
 * EnsureLoaded, which fetches it by name and sizes the arrays that run parallel to its states and
 * parameters, so one index serves both. Setters just store a value; Advance acts on it later, when
 * it moves time, samples the clip, sends the clip's events and then tests the transitions. States
 * start in Enter, whose counter lets Advance notice that an event handler has changed the state.
 */
#include "platform/anim/Animator.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace kp {

// These strings are the names that data uses, so renaming one breaks the files that mention it.
// The operations are bound to one-argument wrappers because Play itself also takes a start time.
KP_REGISTER(Animator) {
  t.Field("controller", &Animator::controller);
  t.Field("speed", &Animator::speed);
  t.Field("unscaledTime", &Animator::unscaledTime);
  t.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
  t.Op("Play", &Animator::PlayOp);
  t.Op("SetTrigger", &Animator::SetTriggerOp);
  t.Op("ResetTrigger", &Animator::ResetTriggerOp);
}

namespace {
const std::string kNoState;

const char* TypeName(AnimParamType t) {
  switch (t) {
    case AnimParamType::Bool:
      return "bool";
    case AnimParamType::Trigger:
      return "trigger";
    case AnimParamType::Int:
      return "int";
    case AnimParamType::Float:
      return "float";
  }
  return "";
}
}  // namespace

// A failed load is remembered as well: the same name then answers false without asking the system
// again, until `controller` changes. An empty name or a missing system records nothing, so a later
// call tries again.
bool Animator::EnsureLoaded() {
  // A controller named after the component was created is picked up on the next use.
  if (loaded_ && controller == loadedController_) return ctrl_ != nullptr;
  AnimationSystem* sys = controller.empty() ? nullptr : System();
  if (!sys) return false;
  loaded_ = true;
  loadedController_ = controller;
  // The old index belongs to the previous controller and might lie outside the new one's states.
  current_ = -1;
  ctrl_ = sys->Controller(controller);  // the system reports a file that cannot be used
  if (!ctrl_) return false;
  bindings_.assign(ctrl_->states.size(), ClipBinding());
  warnedEvents_.assign(ctrl_->states.size(), {});
  ResetParameters();
  return true;
}

const AnimatorController* Animator::Controller() { return EnsureLoaded() ? ctrl_ : nullptr; }

// Values share the index of their parameter in the controller, whatever its type: bools and
// triggers are held as 0 or 1, numbers as doubles.
void Animator::ResetParameters() {
  values_.resize(ctrl_->params.size());
  for (size_t i = 0; i < values_.size(); ++i) values_[i] = ctrl_->params[i].defaultValue;
}

// Needs a loaded controller, whose file it names. The prefix in the key ("p:", "t:", "s:") keeps a
// missing parameter, a wrong type and a missing state of the same name from silencing one another.
void Animator::Warn(const std::string& key, const std::string& line) {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warn("Animator on \"" + GetObject()->Path() + "\" (" + ctrl_->file + "): " + line);
}

// Getters and setters come through here first, so the index they use on `values_` is checked
// against the controller now loaded. On -1 a setter does nothing and a getter returns false or 0.
int Animator::Param(std::string_view name, AnimParamType type) {
  if (!EnsureLoaded()) return -1;
  int i = ctrl_->FindParam(name);
  if (i < 0) {
    std::string n(name);
    Warn("p:" + n, "no parameter \"" + n + "\"");
    return -1;
  }
  AnimParamType actual = ctrl_->params[static_cast<size_t>(i)].type;
  if (actual != type) {
    std::string n(name);
    Warn("t:" + n,
         "parameter \"" + n + "\" is a " + TypeName(actual) + ", not a " + TypeName(type));
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Param(name, AnimParamType::Bool); i >= 0)
    values_[static_cast<size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) {
  int i = Param(name, AnimParamType::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = Param(name, AnimParamType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (int i = Param(name, AnimParamType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Param(name, AnimParamType::Int); i >= 0) values_[static_cast<size_t>(i)] = value;
}

int Animator::GetInteger(std::string_view name) {
  int i = Param(name, AnimParamType::Int);
  return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Param(name, AnimParamType::Float); i >= 0) values_[static_cast<size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) {
  int i = Param(name, AnimParamType::Float);
  return i >= 0 ? static_cast<float>(values_[static_cast<size_t>(i)]) : 0.0f;
}

const std::string& Animator::CurrentStateName() {
  if (!EnsureLoaded()) return kNoState;
  // The default index is valid here because ReadController refuses a controller without states.
  int s = current_ >= 0 ? current_ : ctrl_->defaultState;
  return ctrl_->states[static_cast<size_t>(s)].name;
}

// The time is not wrapped, so a looping 2 s clip at 5 s reads 2.5 and an exit time of 2 means two
// full passes. A zero length reads 1, which avoids the division and lets exit times up to 1 pass
// at once.
float Animator::NormalizedTime() {
  if (!EnsureLoaded() || current_ < 0) return 0;
  float len = ctrl_->states[static_cast<size_t>(current_)].Length();
  return len > 0 ? static_cast<float>(time_ / len) : 1.0f;
}

bool Animator::HasState(std::string_view name) {
  return EnsureLoaded() && ctrl_->FindState(name) >= 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  if (!EnsureLoaded()) return;
  int s = ctrl_->FindState(state);
  if (s < 0) {
    std::string n(state);
    Warn("s:" + n, "no state \"" + n + "\"");
    return;
  }
  // Half of a 2 s clip starts at 1 s; a state without a clip has length 0 and starts at 0. Nothing
  // is posed here: the next Advance samples the clip.
  Enter(s, static_cast<double>(normalizedTime) * ctrl_->states[static_cast<size_t>(s)].Length());
}

// Restarting the state already playing also counts as a change, which comparing state indices
// would miss. `fresh_` makes the next moving frame include an event that lies exactly on the start
// time.
void Animator::Enter(int state, double time) {
  current_ = state;
  time_ = time;
  fresh_ = true;
  ++generation_;
}

void Animator::Prepare() {
  if (!EnsureLoaded()) return;
  for (size_t i = 0; i < bindings_.size(); ++i)
    if (!bindings_[i].Bound() || bindings_[i].Stale()) Bind(static_cast<int>(i));
}

void Animator::Bind(int state) {
  const AnimatorStateDesc& s = ctrl_->states[static_cast<size_t>(state)];
  if (s.clip) bindings_[static_cast<size_t>(state)].BindReporting(*s.clip, *GetObject());
}

// An empty list holds, which is what lets a transition with just an exit time fire.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    double v = values_[static_cast<size_t>(c.param)];
    bool ok = false;
    switch (c.op) {
      case AnimatorCondition::Op::Equals:
        ok = v == c.value;
        break;
      case AnimatorCondition::Op::NotEquals:
        ok = v != c.value;
        break;
      case AnimatorCondition::Op::Greater:
        ok = v > c.value;
        break;
      case AnimatorCondition::Op::Less:
        ok = v < c.value;
        break;
      case AnimatorCondition::Op::TriggerSet:
        ok = v != 0;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::OnEnable() {
  AnimPlayer::OnEnable();
  // A state chosen by Play while the object was inactive is kept, since the default is entered
  // only when there is none.
  if (EnsureLoaded() && current_ < 0) Enter(ctrl_->defaultState, 0);
}

void Animator::OnDisable() {
  AnimPlayer::OnDisable();
  // Tests `ctrl_` directly so that disabling does not load a controller.
  if (keepStateOnDisable || !ctrl_) return;
  current_ = -1;
  ResetParameters();
}

void Animator::Advance(float dt) {
  if (!EnsureLoaded()) return;
  // Reached when the controller was loaded or replaced after OnEnable had run.
  if (current_ < 0) Enter(ctrl_->defaultState, 0);
  const AnimatorStateDesc& state = ctrl_->states[static_cast<size_t>(current_)];
  size_t index = static_cast<size_t>(current_);
  // With dt 0.5, player speed 2 and state speed 0.5, time moves by 0.5 s. A negative product runs
  // it backwards.
  double d = static_cast<double>(dt) * speed * state.speed;
  double from = time_;
  time_ += d;
  if (state.clip) {
    ClipBinding& b = bindings_[index];
    // Staleness is checked just while the state is fresh, so a path that is never found does not
    // cause a new search in each frame of the state.
    if (!b.Bound() || (fresh_ && b.Stale())) Bind(current_);
    b.Sample(*state.clip, state.clip->WrapTime(time_, state.Wrap()));
  }
  // With no movement `fresh_` stays set, so an event at the start is still sent once time moves.
  if (d != 0) {
    bool fresh = fresh_;
    // Cleared before the events go out: a handler that calls Play sets it again for the new state,
    // and clearing it afterwards would lose that.
    fresh_ = false;
    if (state.clip) {
      unsigned generation = generation_;
      bool undisturbed = true;
      Ptr<Animator> self(this);
      SendClipEvents(*GetObject(), *state.clip, state.Wrap(), from, time_, fresh,
                     warnedEvents_[index], [&](const EventCrossing&) {
                       // `self` is tested first because a handler may have destroyed this player,
                       // and its members can be read only if it still exists.
                       undisturbed = self && generation_ == generation && IsActiveAndEnabled();
                       return undisturbed;
                     });
      if (!self || !undisturbed) return;  // an event moved the player on: it wins this frame
    }
  }
  // The first transition that may leave the current state fires; it consumes its triggers.
  for (const AnimatorTransition& t : ctrl_->transitions) {
    // A transition from a named state needs that state to be current; one from any state is
    // skipped when it leads to the current one. A named state may lead to itself, which restarts
    // it.
    if (t.from >= 0 ? t.from != current_ : t.to == current_) continue;
    if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    // Triggers are cleared after all conditions have held, so a transition that fails on another
    // condition does not use them up.
    for (const AnimatorCondition& c : t.conditions)
      if (c.op == AnimatorCondition::Op::TriggerSet) values_[static_cast<size_t>(c.param)] = 0;
    Enter(t.to, 0);
    const AnimatorStateDesc& next = ctrl_->states[static_cast<size_t>(t.to)];
    if (next.clip) {
      ClipBinding& b = bindings_[static_cast<size_t>(t.to)];
      if (!b.Bound() || b.Stale()) Bind(t.to);
      // Poses the new state in the same frame, over the old state's sample from above. Its events
      // wait for the next Advance.
      b.Sample(*next.clip, next.clip->WrapTime(0, next.Wrap()));
    }
    break;
  }
}

}  // namespace kp
