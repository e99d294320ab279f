#pragma once
// Deep copies of live objects: the same tree of objects, the same components with their current
// field values (read and written through the registry). References that point into the copied
// tree point into the copy; references to anything else stay as they are.

#include <memory>
#include <string>

#include "platform/engine/Object.h"

namespace kp {

// The copy, not yet placed in a scene; null with `error` naming the object and the field.
std::unique_ptr<Object> CopyObjectTree(const Object& source, std::string* error);

}  // namespace kp
