#pragma once
// Makes objects from their descriptions: creates every object and component first, then sets
// the fields (so references may point forward), and only then hands the tree to the engine.

#include <memory>
#include <string>
#include <vector>

#include "platform/content/ObjectDesc.h"
#include "platform/engine/Object.h"

namespace kp {

class SceneBuilder {
 public:
  // Builds the trees; on failure nothing is kept and `error` names file, object and field.
  // References from the root ("/Rig/Camera") look in the trees being built, and in the loaded
  // scenes too when `searchLoadedScenes` (template copies made during play).
  static bool Build(const std::vector<const ObjectDesc*>& descs,
                    std::vector<std::unique_ptr<Object>>& out, std::string* error,
                    bool searchLoadedScenes);
};

}  // namespace kp
