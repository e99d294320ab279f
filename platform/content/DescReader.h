#pragma once
// Turns the Value of a scene or template file into object descriptions, expanding template
// copies, their overrides and repeated children.
//
// An object:
//   {"name": "Rig", "tag": "", "layer": "", "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z] or s,
//    "components": [{"type": "GameManager", "speed": 4}],
//    "children": [ ... ]}
// A copy of a template, with its values changed:
//   {"template": "Bullets/Bullet", "name": "Bullet", "position": [0, 0, 0],
//    "overrides": {"Barrel/Sprite": {"active": false, "SpriteRenderer": {"color": "#ff0000"}}}}
// A child written once and repeated: "repeat": 12, with "{i}" in its name replaced by the index
// (counted from "repeatFrom", default 0) and its position moved by i times "step".
// A component written switched off: {"type": "SpriteRenderer", "enabled": false, ...}.
// A reference to another object: {"ref": "Body/Gun"} counts from the template's root (in a scene
// file, from the scene), {"ref": "/Rig/Camera"} from the scene; add "component": "Camera" to
// name a component of it.

#include <string>

#include "platform/content/ObjectDesc.h"
#include "platform/engine/Value.h"

namespace kp {

class ContentLibrary;

class DescReader {
 public:
  DescReader(ContentLibrary& lib, std::string file, int fileAnchor)
      : lib_(lib), file_(std::move(file)), fileAnchor_(fileAnchor) {}

  bool ReadScene(const Value& v, SceneDesc& out, std::string* error);
  bool ReadTemplate(const Value& v, ObjectDesc& out, std::string* error);

 private:
  bool ReadObject(const Value& v, const std::string& path, ObjectDesc& out, bool isFileRoot);
  bool ReadChildren(const Value& v, const std::string& path, std::vector<ObjectDesc>& out);
  bool ReadComponent(const Value& v, const std::string& path, ComponentDesc& out);
  bool ApplyProps(const Value& v, const std::string& path, ObjectDesc& out, bool patch);
  bool ApplyPatch(const Value& v, const std::string& path, ObjectDesc& target);
  bool ReadFieldValue(const Value& in, Value& out, const std::string& path,
                      const std::string& field);
  void Renumber(ObjectDesc& d, int rootAnchor);
  bool Fail(const std::string& path, const std::string& field, const std::string& what);

  ContentLibrary& lib_;
  std::string file_;
  int fileAnchor_;
  std::string error_;
};

}  // namespace kp
