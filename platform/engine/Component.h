#pragma once
// Base class of every behaviour attached to an object.
//
// Callbacks, in the order a frame runs them (see ARCHITECTURE.md):
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   after Awake and whenever the component becomes enabled and active again
//   Start      once, before the first Update
//   FixedUpdate, then contacts (OnTriggerEnter2D / OnTriggerExit2D), per physics step
//   Update, then due delayed calls and routines, then LateUpdate
//   OnBecameVisible / OnBecameInvisible
//   OnDisable, OnDestroy

#include <string>
#include <string_view>

#include "platform/engine/Arg.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ptr.h"
#include "platform/engine/Routine.h"

namespace kp {

struct TypeInfo;
class Collider2D;

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual const TypeInfo& Type() const = 0;

  Object* GetObject() const { return object_; }
  Object& object() const { return *object_; }
  Transform& transform() const { return object_->transform; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Text that tools show for this component (text labels), or null.
  virtual const std::string* DisplayText() const { return nullptr; }

  // Routines: started at once, run until their first wait; they end when this component's
  // object is deactivated or destroyed.
  RoutineHandle StartRoutine(std::string_view name, Routine routine);
  RoutineHandle StartRoutine(Routine routine) { return StartRoutine("", std::move(routine)); }
  // Starts the named operation of this component as a routine (or calls it, when it is plain).
  RoutineHandle StartRoutine(std::string_view op, const Arg& arg);
  void StopRoutine(std::string_view name);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Delayed calls of a named operation of this component, in scaled seconds.
  void Invoke(std::string_view op, float delay);
  void InvokeRepeating(std::string_view op, float delay, float interval);
  void CancelInvoke(std::string_view op);
  void CancelInvoke();
  bool IsInvoking(std::string_view op) const;

  // Calls a named operation of this component; false when the type has none of that name.
  bool Call(std::string_view op, const Arg& arg = {});

 private:
  friend class Object;
  friend class Engine;
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableSent_ = false;
  bool destroyed_ = false;
  bool queuedForStart_ = false;
  long slot_ = -1;  // index in the engine's component list
};

}  // namespace kp
