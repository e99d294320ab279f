#pragma once
// Finding what a test reads in a loaded scene by an object's name.

#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Text.h"

namespace kptest {

// The first object of that name in tree order, or null.
inline kp::Object* Named(kp::Engine& engine, const std::string& name) {
  kp::Object* found = nullptr;
  engine.ForEachObject([&](kp::Object& o) {
    if (!found && o.name == name) found = &o;
  });
  return found;
}

// The text of the named object's label, or a marker naming what is missing.
inline std::string TextOf(kp::Engine& engine, const std::string& name) {
  kp::Object* o = Named(engine, name);
  kp::Text* t = o ? o->Get<kp::Text>() : nullptr;
  return t ? t->text : "<no text " + name + ">";
}

}  // namespace kptest
