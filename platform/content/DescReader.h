#pragma once
// Turns the Value of a scene, template or family file into object descriptions, expanding
// template copies, their values and overrides, included parts, repeated children and styles.
//
// An object:
//   {"name": "Rig", "tag": "", "layer": "", "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (degrees), "scale": [x, y, z] or s,
//    "components": [{"type": "GameManager", "speed": 4}],
//    "children": [ ... ]}
// A scene file is {"objects": [ ... ]}; a template file is one object
// (templates/Bullets/Bullet.json is the template "Bullets/Bullet").
//
// A copy of a template, with its values changed:
//   {"template": "Bullets/Bullet", "name": "Bullet", "position": [0, 0, 0],
//    "overrides": {"Barrel/Sprite": {"active": false, "SpriteRenderer": {"color": "#ff0000"}}}}
// An override may also add "components" and "children", and set a component's "style".
//
// Template parameters. A template file declares them at its root with their defaults; null
// means the copy must give a value:
//   {"params": {"tier": 1, "sky": null}, "name": "Pool{tier}", ...}
// and a copy gives values with "with": {"template": "Pool", "with": {"sky": "#3f8a4a"}}.
// Values reach every text of the file as placeholders: "{tier}". A text that is exactly one
// placeholder takes the value as it is (a number, a list); inside a longer text it is written
// out, so "Bullets/MainBulletTier{tier}" names a template by the value. Placeholders work in
// names, tags, positions, field values, reference paths, template paths, override paths and the
// "with" of copies inside the template (values do not leak into the template copied: it sees
// only what its own "with" gives it). A placeholder no value answers is an error.
//
// A child written once and repeated: "repeat": 12. Each copy has "{i}", its index counted from
// "repeatFrom" (default 0), and its position moves by its copy number times "step". "each" gives
// every copy more values, from a list (one item per copy) or from arithmetic of the copy's values:
//   {"name": "Row{i}", "repeat": 4, "repeatFrom": 1,
//    "each": {"tier": [1, 2, 2, 3], "y": "{i} * 1.5 + 2"}, "position": [0, "{y}"]}
// A text of "each" that is only numbers, + - * / % and parentheses once its placeholders are
// filled in becomes a number. The count may be a value too ("repeat": "{barrels}"). A nested
// repeat has its own "{i}": hand the outer index down with "each" ({"row": "{i}"}) to use both.
//
// A part: a template file of several objects, {"params": {...}, "objects": [ ... ]}, included
// into a list of objects or children where it stands: {"include": "Gameplay/Stage", "with": {...}}.
// References in a part count from the scene, as in a scene file.
//
// A family: one file, named "*.family.json", declares a row of templates by a path pattern over
// a repeat, each member with its own values (templates/Bullets/BulletPool.family.json):
//   {"family": "Bullets/BulletPool{level}", "repeat": 11,
//    "each": {"level": "{i}", "tier": [1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4]},
//    "member": {"name": "BulletPool{level}", ...}}
// "Bullets/BulletPool3" is then a template like any other, listed with the others, taking no
// "with". Members live in the family file's folder; a member path that is also a file is an
// error.
//
// A style: named field values of one component type, written once in content/styles.json,
//   {"styles": {"Label": {"for": "Text", "font": "Dosis-ExtraBold", "color": "#ffffff"},
//               "Counter": {"base": "Label", "fontSize": 40}}}
// and used by name: {"type": "Text", "style": "Counter", "text": "0"}. Fields written beside
// "style" win over the style's; "base" starts a style from another.
//
// A component written switched off: {"type": "SpriteRenderer", "enabled": false, ...}.
// A reference to another object: {"ref": "Body/Gun"} counts from the template's root (in a scene
// file or a part, from the scene), {"ref": "/Rig/Camera"} from the scene; add "component":
// "Camera" to name a component of it.
// "comment" is allowed on objects, components, parts and families, and ignored.
//
// Every error is one line naming the file, the object path and the field.

#include <string>
#include <vector>

#include "platform/content/ObjectDesc.h"
#include "platform/content/Placeholders.h"
#include "platform/engine/Value.h"

namespace kp {

class ContentLibrary;

class DescReader {
 public:
  DescReader(ContentLibrary& lib, std::string file, int fileAnchor)
      : lib_(lib), file_(std::move(file)), fileAnchor_(fileAnchor) {}

  bool ReadScene(const Value& v, SceneDesc& out, std::string* error);
  // A template or part file; `args` (a map, possibly empty) are the copy's parameter values.
  bool ReadTemplate(const Value& v, const Value& args, ObjectDesc& out, std::string* error);
  // The member paths a family file declares, in order.
  bool ReadFamilyPaths(const Value& v, std::vector<std::string>& out, std::string* error);
  // Member `index` (counted from 0) of a family file.
  bool ReadFamilyMember(const Value& v, int index, ObjectDesc& out, std::string* error);

 private:
  struct Repeat {
    bool repeated = false;
    int count = 1, from = 0;
    Vec3 step;
    Value each;  // a map of names to lists or texts, placeholders of the outer scope filled in
  };
  bool ReadObject(const Value& v, const std::string& path, ObjectDesc& out, bool isFileRoot);
  bool ReadChildren(const Value& v, const std::string& path, std::vector<ObjectDesc>& out);
  bool ReadInclude(const Value& item, const std::string& path, std::vector<ObjectDesc>& out);
  bool ReadRepeat(const Value& item, const std::string& shown, Repeat& r);
  bool BindCopy(const Repeat& r, int copy, const std::string& shown);
  bool BindParams(const Value& v, const Value& args, const std::string& shown);
  bool CheckArgs(const std::string& templatePath, const Value* with, const std::string& shown,
                 Value& args);
  bool SubstituteObject(const Value& v, Value& out, const std::string& shown);
  bool ReadComponent(const Value& v, const std::string& path, ComponentDesc& out);
  bool ApplyStyle(const Value& name, const std::string& type, const std::string& path,
                  std::vector<std::pair<std::string, Value>>& fields);
  bool ApplyProps(const Value& v, const std::string& path, ObjectDesc& out, bool patch);
  bool ApplyPatch(const Value& v, const std::string& path, ObjectDesc& target);
  bool ReadFieldValue(const Value& in, Value& out, const std::string& path,
                      const std::string& field);
  void Renumber(ObjectDesc& d, int rootAnchor);
  bool Fail(const std::string& path, const std::string& field, const std::string& what);
  // Counts `objects` more made by this file, holding `values`; false (with the error) past
  // either limit.
  bool Make(size_t objects, size_t values, const std::string& path, const std::string& field);

  ContentLibrary& lib_;
  std::string file_;
  int fileAnchor_;
  Scope scope_;
  size_t made_ = 0;             // objects made
  size_t budget_ = kMaxValues;  // values this file may still hold
  std::string error_;
};

}  // namespace kp
