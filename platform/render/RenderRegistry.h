#pragma once
// The renderers, cameras and canvases that are switched on, kept as they are enabled, disabled
// and destroyed, so that no frame searches the object tree for them. Each keeps its place in the
// tree (objects depth first, then their components in order), renumbered only on the frames
// after the tree changed shape.

#include <cstdint>
#include <vector>

namespace kp {

class Engine;
class Renderer;
class UIGraphic;
class Camera;
class Canvas;
class RenderRegistry;

// A component with a place in the tree order, kept by the registry.
struct TreeOrdered {
  long treeOrder = 0;
  uint64_t treeOrderStamp = 0;         // the numbering `treeOrder` comes from
  int registrySlot = -1;               // index in the registry's list; -1: not listed
  RenderRegistry* registry = nullptr;  // where it is listed
};

class RenderRegistry {
 public:
  // The registry of the running engine.
  static RenderRegistry& Current();

  void Add(Renderer* r);
  void Remove(Renderer* r);  // also when a renderer that was seen leaves for good
  void Forget(Renderer* r);  // it is being freed
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Canvas* c);
  void Remove(Canvas* c);

  // Renumbers the tree order when the tree changed; call before reading the lists' order.
  void Refresh();
  // The numbering in use: interface links and orders computed under another are stale.
  uint64_t Numbering() const { return numbering_; }

  // World renderers (sprites, lines, particles, world texts), in no particular order.
  const std::vector<Renderer*>& World() const { return world_; }
  // Interface graphics inside a UIRect (UIGraphic), in no particular order.
  const std::vector<Renderer*>& Interface() const { return interface_; }
  // Cameras and canvases in tree order.
  const std::vector<Camera*>& Cameras();
  const std::vector<Canvas*>& Canvases();
  // World renderers switched off while reported visible: they are told they became invisible.
  std::vector<Renderer*>& Leaving() { return leaving_; }

 private:
  template <class T>
  void AddTo(std::vector<T*>& list, T* item);
  template <class T>
  void RemoveFrom(std::vector<T*>& list, T* item);
  void Renumber();

  const Engine* engine_ = nullptr;
  uint64_t seenVersion_ = ~uint64_t{0};
  uint64_t numbering_ = 0;
  bool stale_ = true;      // a member joined with an old number
  bool unsorted_ = false;  // cameras or canvases joined since they were last sorted
  std::vector<Renderer*> world_;
  std::vector<Renderer*> interface_;
  std::vector<Camera*> cameras_;
  std::vector<Canvas*> canvases_;
  std::vector<Renderer*> leaving_;
};

}  // namespace kp
