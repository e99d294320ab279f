/*
 * Warns about failed object look-ups and template copies, once for each pair of calling component
 * type and path. Missing and CopyFailed take the caller from RunningComponent, hash it with the
 * path in KeyOf and share one set of keys, so a repeat returns before any text is built. Forget
 * empties that set, after which the same failures are logged again.
 */
#include "platform/engine/LookupLog.h"

#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"

namespace kp {

namespace {

// Keys of what was logged: a hash of the caller type and the path, so that a look-up that keeps
// failing costs no allocation after its first line.
std::unordered_set<uint64_t>& Logged() {
  static std::unordered_set<uint64_t> logged;
  return logged;
}

// Mixes in the bytes of the type's address, then those of the path. The address makes a key
// meaningful only within one run, and pairs whose hashes collide share a single line.
uint64_t KeyOf(const TypeInfo* type, std::string_view path) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](unsigned char b) {
    h ^= b;
    h *= 1099511628211ull;
  };
  auto bits = reinterpret_cast<uintptr_t>(type);
  for (size_t i = 0; i < sizeof bits; ++i) mix(static_cast<unsigned char>(bits >> (8 * i)));
  for (char c : path) mix(static_cast<unsigned char>(c));
  return h;
}

bool NamedAnywhere(const Object& o, std::string_view name) {
  if (o.name == name) return true;
  for (int i = 0; i < o.ChildCount(); ++i)
    if (NamedAnywhere(*o.Child(i), name)) return true;
  return false;
}

}  // namespace

namespace lookup {

void Missing(std::string_view path, const Object* base, bool activeOnly) {
  const Component* caller = RunningComponent();
  if (!caller || !Engine::HasCurrent()) return;
  const TypeInfo* type = &caller->Type();
  uint64_t key = KeyOf(type, path);
  if (Logged().count(key)) return;
  Engine& engine = Engine::Current();
  // An object of that name in any scene means it exists but did not qualify, so nothing is logged.
  // Returning before the insert leaves the key unrecorded: a later failure searches again and can
  // still warn once the object is gone.
  if (activeOnly)
    for (Scene* s : engine.Scenes())
      for (int i = 0; i < s->RootCount(); ++i)
        if (NamedAnywhere(*s->Root(i), path)) return;
  Logged().insert(key);
  const Scene* scene = base && base->GetScene() ? base->GetScene() : engine.ActiveScene();
  std::string line = (scene ? scene->Name() : std::string("no scene")) + ": no object \"" +
                     std::string(path) + "\"";
  if (base) line += " under \"" + base->Path() + "\"";
  Log::Warn(line + " (looked up by " + type->name + ")");
}

void CopyFailed(std::string_view path, std::string_view why) {
  const Component* caller = RunningComponent();
  if (!Engine::HasCurrent()) return;
  // With no component running the type is null, so such calls share one key per path.
  const TypeInfo* type = caller ? &caller->Type() : nullptr;
  // Kept apart from the object look-ups of the same path by a marker no path holds.
  uint64_t key = KeyOf(type, path) ^ 0x9e3779b97f4a7c15ull;
  if (!Logged().insert(key).second) return;
  const Scene* scene = Engine::Current().ActiveScene();
  std::string line = (scene ? scene->Name() : std::string("no scene")) +
                     ": cannot copy template \"" + std::string(path) + "\"";
  if (!why.empty()) line += ": " + std::string(why);
  if (type) line += " (copied by " + type->name + ")";
  Log::Warn(line);
}

void Forget() { Logged().clear(); }

}  // namespace lookup

}  // namespace kp
