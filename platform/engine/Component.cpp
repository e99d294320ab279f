/*
 * Connects a component to the engine, which keeps the routines and delayed calls. Named operations
 * are found through the component's type information and run inside a RunningScope. An operation
 * that returns a routine has it started under the operation's name. Most of these methods need a
 * current engine; only destruction and enabling check for one.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/LookupLog.h"
#include "platform/engine/Registry.h"

namespace kp {

// A negative slot means the component is not in the engine's list, so there is nothing to report.
Component::~Component() {
  if (slot_ >= 0 && Engine::HasCurrent()) Engine::Current().ComponentFreed(this);
}

void Component::SetEnabled(bool enabled) {
  // The engine hears only of real changes, not of repeated settings.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (Engine::HasCurrent()) Engine::Current().ComponentEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && awoken_ && !destroyed_ && object_ && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
  return Engine::Current().StartRoutine(this, name, std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view op, const Arg& arg) {
  const OpInfo* info = Type().FindOp(op);
  if (!info) {
    Log::Error("StartRoutine: " + Type().name + " has no operation \"" + std::string(op) + "\"");
    return nullptr;
  }
  std::optional<Routine> r;
  {
    RunningScope running(this);
    r = info->call(*this, arg);
  }
  // A plain operation has already run by now and leaves no routine to hand back.
  if (!r) return nullptr;
  return StartRoutine(op, std::move(*r));
}

void Component::StopRoutine(std::string_view name) {
  // An empty name is how StopAllRoutines asks for every routine, so here it must do nothing.
  if (!name.empty()) Engine::Current().StopRoutines(this, name);
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Current().StopRoutine(handle); }

void Component::StopAllRoutines() { Engine::Current().StopRoutines(this, ""); }

void Component::Invoke(std::string_view op, float delay) {
  Engine::Current().AddInvoke(this, op, delay, -1);
}

void Component::InvokeRepeating(std::string_view op, float delay, float interval) {
  // Invoke passes -1 for a call that does not repeat, so a negative interval is raised to 0 to
  // stay a repeating one.
  Engine::Current().AddInvoke(this, op, delay, interval < 0 ? 0 : interval);
}

void Component::CancelInvoke(std::string_view op) {
  if (!op.empty()) Engine::Current().CancelInvokes(this, op);
}

void Component::CancelInvoke() { Engine::Current().CancelInvokes(this, ""); }

bool Component::IsInvoking(std::string_view op) const {
  return Engine::Current().HasInvoke(this, op);
}

// True means the operation was found and called, whether or not it produced a routine.
bool Component::Call(std::string_view op, const Arg& arg) {
  const OpInfo* info = Type().FindOp(op);
  if (!info) return false;
  std::optional<Routine> r;
  {
    RunningScope running(this);
    r = info->call(*this, arg);
  }
  if (r) StartRoutine(op, std::move(*r));
  return true;
}

}  // namespace kp
