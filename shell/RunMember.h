#pragma once
// How a gameplay component reaches its family: its run state through Run(), and its peers
// (the other components of the same family) through Peer<T>(). A component belongs to the
// game's family unless its constructor joins another; a `Tut_` variant is a subclass that
// joins Family::Tutorial:
//
//   class Tut_PlaneManager : public PlaneManager {
//     KP_COMPONENT(Tut_PlaneManager)
//     Tut_PlaneManager() { JoinFamily(Family::Tutorial); }
//   };
//
// T::Instance() is the game family's T: it never returns a tutorial variant, and a tutorial
// component's Peer<T>() never returns one of the game's.

#include "platform/engine/Engine.h"
#include "platform/engine/Ptr.h"
#include "shell/RunState.h"

class RunMember {
 public:
  RunState& Run() const { return *run_; }
  Family GetFamily() const { return run_->family; }

  template <class T>
  T* Peer() const;

 protected:
  void JoinFamily(Family family) { run_ = &RunOf(family); }

 private:
  RunState* run_ = &MainRun();
};

// The scene-singleton pattern per family: the first component of type T (or a subclass) of
// that family in the loaded scenes, inactive ones included, cached until it is destroyed.
template <class T>
class FamilySingleton {
 public:
  static T* Instance() { return InFamily(Family::Main); }
  static T* InFamily(Family family) {
    kp::Ptr<T>& cached = cache_[static_cast<int>(family)];
    if (!cached) cached = Find(family);
    return cached.Get();
  }
  static void ResetInstance() {
    for (auto& c : cache_) c = nullptr;
  }

 private:
  static T* Find(Family family) {
    T* found = nullptr;
    kp::Engine::Current().ForEachObject([&](kp::Object& o) {
      if (found) return;
      for (auto& c : o.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->GetFamily() == family) {
          found = t;
          return;
        }
    });
    return found;
  }
  static inline kp::Ptr<T> cache_[kFamilyCount];
};

template <class T>
T* RunMember::Peer() const {
  return T::InFamily(GetFamily());
}
