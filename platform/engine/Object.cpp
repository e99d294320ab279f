/*
 * Maintains the object tree: who owns whom, which objects are active, and how paths and messages
 * travel through it. A parent, or the scene for a root, owns each placed object through a
 * unique_ptr, so moving one means handing over that pointer. The effective active state is cached
 * per object and pushed down from parent to child whenever a flag or a parent changes. The current
 * engine, when there is one, is told of activations, moves, placements and new components.
 */
#include "platform/engine/Object.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LookupLog.h"
#include "platform/engine/Registry.h"

namespace kp {

Object::Object(std::string n) : name(std::move(n)) {}

Object::~Object() {
  // Children first, then our own components, so that no component outlives its object.
  children_.clear();
  components_.clear();
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Before placement only the object's own flag changes; there is no effective state to pass on
  // yet.
  if (!placed_) return;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RefreshActive(bool parentActive) {
  // All four conditions must hold, so a child whose own flag is on still goes inactive under an
  // inactive parent.
  bool now = placed_ && !destroyed_ && parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (Engine::HasCurrent()) Engine::Current().ActivationChanged(this, now);
  }
  // Runs even when this object's state did not change, so the whole subtree is brought up to date.
  // Indexing rereads the list on each turn, as an engine call above may add children and move its
  // storage.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) return;  // under itself or its own descendant: the tree would become a loop
  // Taken before the move, while the old parent still determines the world pose.
  Transform::Pose pose = transform.WorldPose();
  // Holds the object between the two lists; with no owner here, erasing its slot would destroy it.
  std::unique_ptr<Object> self;
  auto take = [&](std::vector<std::unique_ptr<Object>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it != list.end()) {
      self = std::move(*it);
      list.erase(it);
    }
  };
  if (parent_)
    take(parent_->children_);
  else if (scene_)
    take(scene_->roots_);
  if (!self) return;  // not placed anywhere: nothing owns it
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
    scene_ = parent->scene_;
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (Engine::HasCurrent()) Engine::Current().TreeChanged();
  if (worldPositionStays) {
    transform.SetPosition(pose.position);
    transform.SetRotation(pose.rotation);
    Vec3 ps = parent ? parent->transform.LossyScale() : Vec3{1, 1, 1};
    // The local scale is the world scale divided by the parent's: 6 under a parent of 2 gives 3.
    // An axis the parent scales to 0 can't be divided and keeps the world value.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform.localScale = {div(pose.scale.x, ps.x), div(pose.scale.y, ps.y),
                            div(pose.scale.z, ps.z)};
  }
  // Descendants follow their new scene.
  std::vector<Object*> stack{this};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    o->scene_ = scene_;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  // Comes last, since the engine may run code on activation that should see the new parent, scene
  // and transform.
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

Object* Object::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

// Searches the owning list from the start, so the cost grows with the number of siblings. An
// object in no list reports 0, the same as a first child.
int Object::SiblingIndex() const {
  const auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) return static_cast<int>(i);
  return 0;
}

Object* Object::Find(std::string_view path) const {
  Object* found = FindQuiet(path);
  if (!found) lookup::Missing(path, this);
  return found;
}

// Walks one step at a time and takes the first child of a matching name, without going back to try
// a later namesake. Empty steps and "." are skipped, so "A//B" equals "A/B" and an empty path
// gives this object; ".." goes up and fails at a root.
Object* Object::FindQuiet(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    const Object* next = nullptr;
    if (step == "..") {
      next = cur->parent_;
    } else {
      for (auto& c : cur->children_)
        if (c->name == step) {
          next = c.get();
          break;
        }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Object*>(cur);
}

std::string Object::Path() const {
  std::string p = name;
  for (const Object* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
  return p;
}

// Both AddComponent forms and Add<T> end here. The owner is set before the engine hears of the
// component, and `c` must not be null.
Component* Object::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  if (Engine::HasCurrent()) Engine::Current().ComponentAttached(raw);
  return raw;
}

Component* Object::AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

void Object::Reserve(size_t children, size_t components) {
  children_.reserve(children);
  components_.reserve(components);
}

Object* Object::AddChild(std::unique_ptr<Object> child) {
  Object* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  // Under a parent that isn't placed the engine is not told, so a tree can be built up quietly and
  // placed as a whole.
  if (placed_ && Engine::HasCurrent()) Engine::Current().ObjectPlaced(raw);
  return raw;
}

Component* Object::AddComponent(const std::string& typeName) {
  const TypeInfo* t = Registry::Find(typeName);
  // A null result covers both an unknown name and a registered type without a creator, such as an
  // abstract class.
  if (!t || !t->create) return nullptr;
  return Attach(t->create());
}

bool Object::SendMessage(std::string_view op, const Arg& arg) {
  if (!activeInHierarchy_) return false;
  bool any = false;
  // An operation may add components to this object, so the size and the element are read again on
  // each turn.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c && c->Call(op, arg)) any = true;
  }
  return any;
}

void Object::BroadcastMessage(std::string_view op, const Arg& arg) {
  // SendMessage does the active check for each object, so inactive ones are passed over while the
  // walk goes on below them.
  SendMessage(op, arg);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->BroadcastMessage(op, arg);
}

}  // namespace kp
