/*
 * Turns descriptions into live object trees in two passes. The first creates objects and
 * components depth first, noting each component in a pending list and each template anchor in the
 * resolver. The second goes through that list and sets the fields, with references looked up by
 * the resolver. Setting fields must wait until every tree exists, or a reference could miss an
 * object made later. Finished trees reach the caller only when both passes succeed.
 */
#include "platform/content/SceneBuilder.h"

#include <unordered_map>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Registry.h"

namespace kp {

namespace {

// Work left for the second pass. The pointers own nothing: `desc` points into the caller's
// descriptions, which must stay in place during the build, and the object belongs to its tree.
struct Pending {
  Component* component;
  const ComponentDesc* desc;
  Object* object;
};

class BuildResolver : public RefResolver {
 public:
  // The object at which each template copy starts, so that references inside a copy are looked up
  // from there.
  std::unordered_map<int, Object*> anchors;
  // Null during the first pass; Build sets it once all trees exist.
  const std::vector<std::unique_ptr<Object>>* roots = nullptr;
  bool searchLoadedScenes = false;

  Object* Resolve(const Value& ref, std::string& error) const override {
    Object* found = nullptr;
    if (ref.anchor >= 0) {
      auto it = anchors.find(ref.anchor);
      if (it != anchors.end()) found = it->second->Find(ref.text);
    } else {
      found = FindAbsolute(ref.text);
    }
    if (!found) {
      error = "reference \"" + ref.text + "\" names no object";
      return nullptr;
    }
    // A reference may also demand a component. The type name must match exactly, and the result is
    // still the object, not the component.
    if (!ref.component.empty()) {
      bool has = false;
      for (auto& c : found->Components())
        if (c->Type().name == ref.component) has = true;
      if (!has) {
        error = "reference \"" + ref.text + "\": the object has no " + ref.component;
        return nullptr;
      }
    }
    return found;
  }

 private:
  // Splits at the first slash: "Rig/Camera" looks for a root "Rig" and then "Camera" below it. The
  // first new root of that name settles the answer even if the rest is not found; the loaded
  // scenes are asked only when no new root matches.
  Object* FindAbsolute(const std::string& path) const {
    size_t slash = path.find('/');
    std::string root = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    if (roots)
      for (auto& r : *roots)
        if (r->name == root) return r->Find(rest);
    if (searchLoadedScenes && Engine::HasCurrent()) return Engine::Current().FindPath(path);
    return nullptr;
  }
};

// The object of `d` with its components, not yet its children. Its path, which only an error
// names, is made from `parent` (already in its own tree) when needed.
std::unique_ptr<Object> Create(const ObjectDesc& d, const Object* parent, BuildResolver& resolver,
                               std::vector<Pending>& pending, std::string* error) {
  auto obj = std::make_unique<Object>(d.name);
  obj->Reserve(d.children.size(), d.components.size());
  obj->tag = d.tag;
  obj->layer = d.layer;
  obj->SetActive(d.active);
  obj->transform.localPosition = d.position;
  obj->transform.localRotation = Quat::Euler(d.rotation);
  obj->transform.localScale = d.scale;
  if (d.anchor >= 0) resolver.anchors[d.anchor] = obj.get();
  for (auto& cd : d.components) {
    const TypeInfo* info = Registry::Find(cd.type);
    // A type that is registered but has no create function is refused just like an unknown one.
    if (!info || !info->create) {
      if (error)
        *error = cd.file + ": object \"" + (parent ? parent->Path() + "/" : "") + d.name +
                 "\": unknown component type \"" + cd.type + "\"";
      return nullptr;
    }
    Component* c = obj->AddComponent(info->create());
    // `cd` is a reference into the description, so its address stays valid after this loop.
    pending.push_back({c, &cd, obj.get()});
  }
  return obj;
}

// The children of `d` under `obj`, each put in place before its own children are made.
bool CreateChildren(const ObjectDesc& d, Object* obj, BuildResolver& resolver,
                    std::vector<Pending>& pending, std::string* error) {
  for (auto& cd : d.children) {
    auto child = Create(cd, obj, resolver, pending, error);
    if (!child) return false;
    // Taken before the move, which leaves `child` empty.
    Object* placed = child.get();
    obj->AddChild(std::move(child));
    if (!CreateChildren(cd, placed, resolver, pending, error)) return false;
  }
  return true;
}

std::unique_ptr<Object> CreateTree(const ObjectDesc& d, BuildResolver& resolver,
                                   std::vector<Pending>& pending, std::string* error) {
  auto obj = Create(d, nullptr, resolver, pending, error);
  if (!obj || !CreateChildren(d, obj.get(), resolver, pending, error)) return nullptr;
  return obj;
}

}  // namespace

bool SceneBuilder::Build(const std::vector<const ObjectDesc*>& descs,
                         std::vector<std::unique_ptr<Object>>& out, std::string* error,
                         bool searchLoadedScenes) {
  BuildResolver resolver;
  resolver.searchLoadedScenes = searchLoadedScenes;
  std::vector<Pending> pending;
  std::vector<std::unique_ptr<Object>> built;
  for (const ObjectDesc* d : descs) {
    auto obj = CreateTree(*d, resolver, pending, error);
    if (!obj) return false;
    built.push_back(std::move(obj));
  }
  // All trees are visible from here on, so a field in the first tree may refer to an object in the
  // last.
  resolver.roots = &built;
  for (auto& p : pending) {
    if (!p.desc->enabled) p.component->SetEnabled(false);
    const TypeInfo& info = p.component->Type();
    for (auto& [field, value] : p.desc->fields) {
      // A field name the type does not know is an error that ends the build.
      const FieldInfo* fi = info.FindField(field);
      std::string e =
          fi ? fi->set(*p.component, value, resolver) : info.name + " has no such field";
      if (!e.empty()) {
        if (error)
          *error = p.desc->file + ": object \"" + p.object->Path() + "\": field \"" + info.name +
                   "." + field + "\": " + e;
        return false;
      }
    }
  }
  // The only place that touches `out`, and it appends to what is there. The earlier returns
  // destroy `built` with everything made so far.
  for (auto& b : built) out.push_back(std::move(b));
  return true;
}

}  // namespace kp
