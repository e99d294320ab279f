#pragma once
// A node of a scene: name, tag, layer, transform, active flag, children and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Arg.h"
#include "platform/engine/Ptr.h"
#include "platform/engine/Transform.h"

namespace kp {

class Component;
class Scene;
class Engine;

class Object : public Tracked {
 public:
  explicit Object(std::string name = "Object");
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;
  std::string tag;
  std::string layer;
  Transform transform{this};

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Object* Parent() const { return parent_; }
  // Moves this object under `parent` (null: to its scene's roots).
  void SetParent(Object* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Object* Child(int index) const;
  // The first child named `name`, active or not; null when there is none (and no log line).
  Object* ChildNamed(std::string_view name) const {
    for (const auto& c : children_)
      if (c->name == name) return c.get();
    return nullptr;
  }
  int SiblingIndex() const;
  // A descendant by relative path "A/B/C"; null when any step is missing.
  Object* Find(std::string_view path) const;
  // Path from the scene root, "Root/Child/Leaf".
  std::string Path() const;
  Scene* GetScene() const { return scene_; }
  bool IsDestroyed() const { return destroyed_; }

  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetInChildren(bool includeInactive = false) const;
  template <class T>
  void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->Get<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* Add();
  // Adds a component by its registered type name; null for an unknown name.
  Component* AddComponent(const std::string& typeName);
  Component* AddComponent(std::unique_ptr<Component> c);
  // Takes a new object as the last child (it wakes when this object is in a scene).
  Object* AddChild(std::unique_ptr<Object> child);
  // Room for `children` children and `components` components, for a builder that knows them.
  void Reserve(size_t children, size_t components);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Calls the named operation on every component of this object that has it.
  // Returns whether any component received it.
  bool SendMessage(std::string_view op, const Arg& arg = {});
  // The same for this object and all its descendants.
  void BroadcastMessage(std::string_view op, const Arg& arg = {});

 private:
  friend class Engine;
  friend class Scene;
  Object* FindQuiet(std::string_view path) const;  // Find without the log line
  Component* Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);

  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true once the object is placed in a loaded scene
  bool destroyed_ = false;
  bool placed_ = false;
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Object::GetInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = Get<T>()) return t;
  for (auto& c : children_)
    if (T* t = c->GetInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void Object::GetAllInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto& c : children_) c->GetAllInChildren<T>(out, includeInactive);
}

template <class T>
T* Object::Add() {
  return static_cast<T*>(Attach(std::make_unique<T>()));
}

}  // namespace kp
