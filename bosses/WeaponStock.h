#pragma once
// The copies of a main gun's weapon templates that it keeps and fires again: a copy whose run is
// over is put away (inactive: its clip's "DeleteThisObject" or its DestroyObject time does that,
// see KeptCopy) and the next attack of the same template takes it back, set as a fresh copy
// stands (every object's place, turn, size and activity, its components switched as written,
// its clips at their start, the damages the template carries), so an attack in a steady fight
// makes nothing new.

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ptr.h"

class WeaponStock {
 public:
  // A copy of `path` at the world position `at`, with no turn, under `parent` (null: the
  // scene's root): one put away if there is one, else a new one kept from now on. Null when
  // the template cannot be copied.
  kp::Object* Take(const std::string& path, kp::Vec3 at, kp::Object* parent);
  // The copies kept of `path`, out or put away.
  int Kept(const std::string& path) const;

 private:
  struct Entry {
    std::string path;
    kp::Ptr<kp::Object> copy;
  };
  kp::Object* Make(const std::string& path, kp::Object* parent);
  std::vector<Entry> kept_;
  kp::Ptr<kp::Object> holder_;  // inactive: new copies are made under it, not yet awake
};
