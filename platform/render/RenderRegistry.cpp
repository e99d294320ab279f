/*
 * Keeps flat lists of the enabled renderers, cameras and canvases, each member remembering its own
 * slot so that removal needs no search. Removal swaps in the last entry and so breaks the order;
 * cameras and canvases are therefore marked unsorted on each change and sorted again in Refresh.
 * Refresh first renumbers the tree if its version changed or a member joined with an old number.
 * Cameras() and Canvases() refresh by themselves, while World() and Interface() return the lists
 * as they are.
 */
#include "platform/render/RenderRegistry.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIRect.h"

namespace kp {

namespace {

// Numberings are unique across registries, so a component never mistakes an old number for a
// current one.
uint64_t g_lastNumbering = 0;

}  // namespace

RenderRegistry& RenderRegistry::Current() {
  // One registry per engine, kept for the process (tests run engines one after another, and a
  // registry whose engine is gone is empty: every member left it on the way out).
  static auto* registries = new std::vector<std::pair<const Engine*, RenderRegistry*>>();
  const Engine* engine = &Engine::Current();
  for (auto& [e, r] : *registries)
    if (e == engine) return *r;
  auto* r = new RenderRegistry();
  r->engine_ = engine;
  registries->emplace_back(engine, r);
  return *r;
}

template <class T>
void RenderRegistry::AddTo(std::vector<T*>& list, T* item) {
  // A member already listed is left alone, so enabling twice does not list it twice.
  if (item->registrySlot >= 0) return;
  item->registrySlot = static_cast<int>(list.size());
  item->registry = this;
  list.push_back(item);
  if (item->treeOrderStamp != numbering_) stale_ = true;
}

template <class T>
void RenderRegistry::RemoveFrom(std::vector<T*>& list, T* item) {
  int slot = item->registrySlot;
  // Turns away a member that was never listed, has already left or sits in another list, so Remove
  // can be called repeatedly.
  if (slot < 0 || static_cast<size_t>(slot) >= list.size() ||
      list[static_cast<size_t>(slot)] != item)
    return;
  // Removing A from [A, B, C] gives [C, B] with C in slot 0. If the item is itself the last entry
  // it gets its own slot written back, which is why -1 is set at the end.
  list[static_cast<size_t>(slot)] = list.back();
  list[static_cast<size_t>(slot)]->registrySlot = slot;
  list.pop_back();
  item->registrySlot = -1;
}

void RenderRegistry::Add(Renderer* r) {
  // Switched on again before the leaving list was emptied: it must not be told that it became
  // invisible.
  if (r->leaving) {
    std::erase(leaving_, r);
    r->leaving = false;
  }
  // Stored so that Remove looks in the list the renderer was put in, even if Kind() has changed
  // since.
  r->drawKind = r->Kind();
  if (r->drawKind == DrawKind::Interface)
    AddTo(interface_, r);
  else if (r->drawKind != DrawKind::None)
    AddTo(world_, r);
}

void RenderRegistry::Remove(Renderer* r) {
  if (r->drawKind == DrawKind::Interface) {
    RemoveFrom(interface_, r);
  } else if (r->drawKind != DrawKind::None) {
    // Read before RemoveFrom resets the slot; a renderer that was not listed is not queued as
    // leaving.
    bool listed = r->registrySlot >= 0;
    RemoveFrom(world_, r);
    if (listed && r->isVisible && !r->leaving) {
      leaving_.push_back(r);
      r->leaving = true;
    }
  }
}

void RenderRegistry::Forget(Renderer* r) {
  Remove(r);
  if (r->leaving) {
    std::erase(leaving_, r);
    r->leaving = false;
  }
}

void RenderRegistry::Add(Camera* c) {
  AddTo(cameras_, c);
  unsorted_ = true;
}

void RenderRegistry::Remove(Camera* c) {
  RemoveFrom(cameras_, c);
  unsorted_ = true;
}

void RenderRegistry::Add(Canvas* c) {
  AddTo(canvases_, c);
  unsorted_ = true;
}

void RenderRegistry::Remove(Canvas* c) {
  RemoveFrom(canvases_, c);
  unsorted_ = true;
}

void RenderRegistry::Refresh() {
  const Engine& e = Engine::Current();
  // Renumbering comes before the sort because it assigns the treeOrder values the sort compares,
  // and sets unsorted_ itself.
  if (stale_ || engine_ != &e || e.TreeVersion() != seenVersion_) Renumber();
  if (unsorted_) {
    unsorted_ = false;
    auto byTree = [](const TreeOrdered* a, const TreeOrdered* b) {
      return a->treeOrder < b->treeOrder;
    };
    std::sort(cameras_.begin(), cameras_.end(), byTree);
    std::sort(canvases_.begin(), canvases_.end(), byTree);
    // Sorting moved the entries, so their slots are rewritten; with stale slots RemoveFrom would
    // refuse to remove them.
    for (size_t i = 0; i < cameras_.size(); ++i) cameras_[i]->registrySlot = static_cast<int>(i);
    for (size_t i = 0; i < canvases_.size(); ++i) canvases_[i]->registrySlot = static_cast<int>(i);
  }
}

void RenderRegistry::Renumber() {
  const Engine& e = Engine::Current();
  engine_ = &e;
  seenVersion_ = e.TreeVersion();
  stale_ = false;
  unsorted_ = true;
  numbering_ = ++g_lastNumbering;
  long next = 0;
  uint64_t numbering = numbering_;
  e.ForEachObject([&](Object& o) {
    for (auto& c : o.Components())
      if (auto* t = dynamic_cast<TreeOrdered*>(c.get())) {
        // The counter runs on across objects and their components, so numbers are unique within
        // one numbering.
        t->treeOrder = next++;
        t->treeOrderStamp = numbering;
      }
  });
  // A component added or removed may turn an interface text into a world text or back.
  std::vector<Renderer*> moved;
  // Collected first and moved afterwards, since Remove and Add reorder the very lists being
  // walked.
  for (Renderer* r : world_)
    if (r->Kind() != r->drawKind) moved.push_back(r);
  for (Renderer* g : interface_)
    if (g->Kind() != g->drawKind) moved.push_back(g);
  for (Renderer* r : moved) {
    // Remove works from the old stored kind and Add stores the new one. If Remove queues a visible
    // renderer as leaving, Add takes it off again.
    Remove(r);
    Add(r);
  }
}

const std::vector<Camera*>& RenderRegistry::Cameras() {
  Refresh();
  return cameras_;
}

const std::vector<Canvas*>& RenderRegistry::Canvases() {
  Refresh();
  return canvases_;
}

}  // namespace kp
