#pragma once
// The scene-singleton pattern: T::Instance() finds the scene's component of type T on first use
// and caches it; the cache is dropped when that component is destroyed.
//
//   class GameManager : public kp::Component, public kp::SceneSingleton<GameManager> { ... };

#include "platform/engine/Engine.h"

namespace kp {

template <class T>
class SceneSingleton {
 public:
  static T* Instance() {
    if (!instance_) instance_ = Engine::Current().template FindComponent<T>(true);
    return instance_.Get();
  }
  static void ResetInstance() { instance_ = nullptr; }

 private:
  static inline Ptr<T> instance_;
};

}  // namespace kp
