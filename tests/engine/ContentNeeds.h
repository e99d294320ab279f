#pragma once
// The content check of what components look up by name (their needs, see Registry.h): each
// scene of the build list, with every template that the scene can copy (named by a need or by
// a field's text), holds every object, child, template, scene and clip its components declare.
// One message per missing item.

#include <map>
#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Registry.h"

namespace kptest {

// Needs of a type beyond those of its registration, by type name.
using ExtraNeeds = std::map<std::string, std::vector<kp::NeedInfo>>;

class NeedsCheck {
 public:
  NeedsCheck(kp::ContentLibrary& content, ExtraNeeds extra = {})
      : content_(content), extra_(std::move(extra)) {}
  // What the scene lacks: one line per missing item, naming the scene (or the template copied
  // in it), the component, its object and the path.
  std::vector<std::string> Scene(const std::string& scene);
  // What a stored template lacks on its own: children, templates and scenes (objects that its
  // code finds in the scene are checked where a scene copies it).
  std::vector<std::string> Template(const std::string& path);

 private:
  struct Where;
  void CheckTree(const kp::ObjectDesc& d, std::vector<const kp::ObjectDesc*>& chain,
                 const std::string& path, Where& where);
  void CheckNeed(const kp::NeedInfo& need, const std::string& name, const std::string& type,
                 std::vector<const kp::ObjectDesc*>& chain, const std::string& path, Where& where);
  bool HasClip(const kp::ObjectDesc& d, const std::string& clip);
  void NoteCopies(const kp::Value& v, Where& where);
  std::vector<kp::NeedInfo> NeedsOf(const std::string& type) const;

  kp::ContentLibrary& content_;
  ExtraNeeds extra_;
};

// A path resolved below `chain.back()` ("[n]" a child by index, ".." the parent); null when a
// step is missing.
const kp::ObjectDesc* ResolveBelow(std::vector<const kp::ObjectDesc*> chain,
                                   const std::string& path);

}  // namespace kptest
