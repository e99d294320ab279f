#pragma once
// Look-ups by name or path that find nothing are logged, once per looked-up path and caller
// type: "Woods: no object "Bounds" (looked up by PlaneManager)". The caller is the component
// whose callback, operation or routine the engine is running; look-ups made outside them (tools,
// tests, the scene builder) stay silent.

#include <string_view>

namespace kp {

class Component;
class Object;

namespace detail {
inline const Component* running = nullptr;  // set around every call into component code
}

// The component whose code the engine is running; null outside component code.
inline const Component* RunningComponent() { return detail::running; }

// Marks a component as running while it lives (null: none, for engine work done inside a
// component's call, such as building a copy). Inline: the frame loop makes one per call.
class RunningScope {
 public:
  explicit RunningScope(const Component* c) : previous_(detail::running) { detail::running = c; }
  ~RunningScope() { detail::running = previous_; }
  // Another component runs now (a loop over components keeps one scope).
  void Set(const Component* c) { detail::running = c; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  const Component* previous_;
};

namespace lookup {
// A look-up of `path` found nothing; `base` is the object a relative path starts from (null for
// the loaded scenes). `activeOnly`: the look-up passed over inactive objects, and one that is
// only switched off is not missing. Logs the first time for this path and caller type.
void Missing(std::string_view path, const Object* base, bool activeOnly = false);
// A copy of the stored template `path` could not be made (`why`): logged the first time for this
// template and caller type, so a spawner that keeps asking for a missing template logs one line.
void CopyFailed(std::string_view path, std::string_view why);
// Forgets what was logged; each engine starts afresh.
void Forget();
}  // namespace lookup

}  // namespace kp
