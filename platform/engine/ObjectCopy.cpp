/*
 * Copies an object tree in two passes. CopyShape first creates the objects and bare components,
 * recording which copy belongs to which original and which component pairs still need values.
 * CopyObjectTree then moves field values across through the registry, with CopyResolver
 * redirecting references into the new tree. A failure in either pass discards the partial copy and
 * returns null.
 */
#include "platform/engine/ObjectCopy.h"

#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace kp {

namespace {

// Borrowed pointers, good only within one CopyObjectTree call, while the source and the copy both
// stay in place.
struct PendingFields {
  const Component* from;
  Component* to;
};

// Maps references to objects of the source tree onto their copies.
class CopyResolver : public RefResolver {
 public:
  std::unordered_map<const Object*, Object*> copies;

  Object* Resolve(const Value& ref, std::string& error) const override {
    if (!ref.object) {
      error = "reference \"" + ref.text + "\" names no live object";
      return nullptr;
    }
    auto it = copies.find(ref.object);
    // An object outside the copied tree isn't in the map, so the reference keeps its original
    // target.
    return it == copies.end() ? ref.object : it->second;
  }
};

// Recurses depth first. A null from any level ends the copy, and the unique_ptrs free what was
// built so far.
std::unique_ptr<Object> CopyShape(const Object& from, CopyResolver& resolver,
                                  std::vector<PendingFields>& pending, std::string* error) {
  auto to = std::make_unique<Object>(from.name);
  to->tag = from.tag;
  to->layer = from.layer;
  to->SetActive(from.ActiveSelf());
  to->transform.localPosition = from.transform.localPosition;
  to->transform.localRotation = from.transform.localRotation;
  to->transform.localScale = from.transform.localScale;
  resolver.copies[&from] = to.get();
  for (auto& c : from.Components()) {
    const TypeInfo& info = c->Type();
    if (!info.create) {
      if (error) *error = "object \"" + from.Path() + "\": " + info.name + " cannot be copied";
      return nullptr;
    }
    Component* made = to->AddComponent(info.create());
    // The enabled flag is carried over here because it is not taken from the registered fields.
    if (!c->Enabled()) made->SetEnabled(false);
    pending.push_back({c.get(), made});
  }
  for (int i = 0; i < from.ChildCount(); ++i) {
    auto child = CopyShape(*from.Child(i), resolver, pending, error);
    if (!child) return nullptr;
    to->AddChild(std::move(child));
  }
  return to;
}

}  // namespace

std::unique_ptr<Object> CopyObjectTree(const Object& source, std::string* error) {
  CopyResolver resolver;
  std::vector<PendingFields> pending;
  auto copy = CopyShape(source, resolver, pending, error);
  if (!copy) return nullptr;
  // Every object and component exists before the first field is set: references may point
  // anywhere in the tree.
  for (auto& p : pending) {
    const TypeInfo& info = p.from->Type();
    for (const FieldInfo& f : info.fields) {
      // A field without a getter can't be read from the source, so the copy keeps its default.
      if (!f.get) continue;
      std::string e = f.set(*p.to, f.get(*p.from), resolver);
      if (!e.empty()) {
        if (error)
          *error = "object \"" + p.from->GetObject()->Path() + "\": field \"" + info.name + "." +
                   f.name + "\": " + e;
        // Leaving here destroys the half-filled copy; the source was only read.
        return nullptr;
      }
    }
  }
  return copy;
}

}  // namespace kp
