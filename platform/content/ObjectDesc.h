#pragma once
// Scenes and templates as read from their files, with template copies already expanded.

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Value.h"

namespace kp {

struct ComponentDesc {
  std::string type;
  std::vector<std::pair<std::string, Value>> fields;
  bool enabled = true;  // "enabled": false writes the component switched off
  std::string file;     // where its values were written, for error messages
};

struct ObjectDesc {
  std::string name = "Object";
  std::string tag;
  std::string layer;
  bool active = true;
  Vec3 position;
  Vec3 rotation;  // Euler degrees
  Vec3 scale{1, 1, 1};
  std::vector<ComponentDesc> components;
  std::vector<ObjectDesc> children;
  int anchor = -1;  // a template copy starts here: references inside it count from here
  std::string file;
  bool part = false;  // a part of several objects: its children go where it is included
};

// The descendant of `root` at a relative path "A/B/C" (empty steps are skipped), or null.
ObjectDesc* FindDesc(ObjectDesc& root, const std::string& path);

struct SceneDesc {
  std::string name;
  int buildIndex = -1;
  std::string file;
  std::vector<ObjectDesc> roots;
};

}  // namespace kp
