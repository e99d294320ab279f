#pragma once
// A loaded scene: a name, a build index and its root objects.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace kp {

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }
  Object* Root(int i) const { return roots_[static_cast<size_t>(i)].get(); }
  // A root by name, then a path below it: "Rig/Main Camera".
  Object* FindPath(std::string_view path) const;

 private:
  friend class Object;
  friend class Engine;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace kp
