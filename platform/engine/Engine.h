#pragma once
// The running game: loaded scenes, the frame loop, time, input, randomness, routines,
// delayed calls, template copies and destruction.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Design.h"
#include "platform/engine/FunctionRef.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneSource.h"
#include "platform/engine/Time.h"

namespace kp {

// Every copy made at run time is named after what it copies plus this suffix (seven
// characters): cutting the last seven characters off a copy's name gives the original's name.
inline constexpr std::string_view kCopySuffix = " (copy)";

// Presentation and physics plug into the frame through modules.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void FixedStep(float /*dt*/) {}  // after the components' FixedUpdate
  virtual void AfterUpdate() {}            // after Update, delayed calls and routines
  virtual void AfterLateUpdate() {}        // visibility callbacks
  virtual void Render() {}
  virtual void BeforeDestroy(Object& /*obj*/) {}  // an object is about to be freed
  virtual void SceneUnloaded() {}
  virtual void SceneBuilt(Scene& /*scene*/) {}  // a scene's objects exist, before any Awake
  // A tree of objects was made (each root of a scene being built, a copy), before its Awake:
  // the time to read and bind what it will use, so that its first use in play costs nothing.
  virtual void TreeBuilt(Object& /*root*/) {}
};

struct EngineConfig {
  bool headless = true;
  double frameTime = 1.0 / 60.0;
  uint64_t seed = 1;
  std::string contentDir;  // empty: the game's own content
  std::string assetDir;    // empty: the built art and sounds
  int screenWidth = kDesignWidth;
  int screenHeight = kDesignHeight;
};

// The loaded scenes, read in place (nothing is copied): the engine's own scenes in load order,
// then the survivors' scene when it holds anything. Valid until a scene loads or unloads.
class SceneList {
 public:
  class Iterator {
   public:
    Iterator(const SceneList* list, size_t i) : list_(list), i_(i) {}
    Scene* operator*() const { return (*list_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }

   private:
    const SceneList* list_;
    size_t i_;
  };
  SceneList(const std::vector<std::unique_ptr<Scene>>& scenes, Scene* survivors)
      : scenes_(&scenes), survivors_(survivors) {}
  size_t size() const { return scenes_->size() + (survivors_ ? 1 : 0); }
  bool empty() const { return size() == 0; }
  Scene* operator[](size_t i) const {
    return i < scenes_->size() ? (*scenes_)[i].get() : survivors_;
  }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, size()}; }

 private:
  const std::vector<std::unique_ptr<Scene>>* scenes_;
  Scene* survivors_;  // null when there are none
};

// A load running in the background; the scene switches when it is done.
struct SceneLoad {
  std::string scene;
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::string error;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  const EngineConfig& Config() const { return config_; }
  ContentLibrary& Content() { return content_->Library(); }
  Clock& GetClock() { return clock_; }
  InputState& GetInput() { return input_; }
  RandomSource& GetRandom() { return random_; }
  void SetScreenSize(int w, int h) { config_.screenWidth = w, config_.screenHeight = h; }

  // --- scenes ---
  // Loads a scene by name or build index now, replacing the loaded ones. False with `error`.
  bool LoadSceneNow(const std::string& nameOrIndex, std::string* error = nullptr);
  // Loads at the end of this frame (the blocking load of the game).
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  // Loads in the background: progress over the following frames, then the switch.
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  // Told instead of the log when a scene asked for during play (LoadScene, LoadSceneAsync)
  // cannot be loaded; the loaded scenes stay as they are. Null: the error is logged.
  using SceneLoadFailed = std::function<void(const std::string& scene, const std::string& error)>;
  void OnSceneLoadFailed(SceneLoadFailed handler) { sceneLoadFailed_ = std::move(handler); }
  Scene* ActiveScene() const;
  SceneList Scenes() const;  // loaded scenes, the survivors' scene last
  void DontDestroyOnLoad(Object* obj);

  // --- objects ---
  Object* CreateObject(const std::string& name, Object* parent = nullptr);
  // A copy of a stored template; null (and a log line) when it cannot be made.
  Object* Instantiate(const std::string& templatePath, Vec3 position, Quat rotation = {},
                      Object* parent = nullptr, std::string* error = nullptr);
  Object* Instantiate(const std::string& templatePath, Object* parent = nullptr);
  // A copy of a live object: its whole subtree, with its components' current field values;
  // references inside the subtree point into the copy. Placed like a template copy.
  Object* Instantiate(const Object* original, Vec3 position, Quat rotation = {},
                      Object* parent = nullptr, std::string* error = nullptr);
  Object* Instantiate(const Object* original, Object* parent = nullptr);
  // Changes a field of a component inside a loaded template ("Bullet/Glow" is a path inside
  // the template, empty for its root), so that later copies take the new value. The change
  // lasts until the scene that is active now unloads; then the template's own value returns.
  // False with `error` when the template, object, component or field is missing or the value
  // does not fit the field.
  bool SetTemplateField(const std::string& templatePath, const std::string& objectPath,
                        const std::string& componentType, const std::string& field,
                        const Value& value, std::string* error = nullptr);
  // Destroys at the end of this frame, or after `delay` scaled seconds.
  void Destroy(Object* obj, float delay = 0);
  void Destroy(Component* c);

  // First active object of that name in the loaded scenes, in tree order.
  Object* Find(std::string_view name) const;
  // An absolute path "Root/Child"; inactive objects count.
  Object* FindPath(std::string_view path) const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  // Visits every object of every loaded scene in tree order.
  void ForEachObject(FunctionRef<void(Object&)> fn) const;
  // Changes whenever the tree changes shape: objects placed, moved, freed, components added or
  // removed, scenes loaded. Who keeps a tree order of its own renumbers when it moves.
  uint64_t TreeVersion() const { return treeVersion_; }
  void TreeChanged() { ++treeVersion_; }

  // --- signals ---
  // Wakes the routines waiting for this signal (kp::WaitSignal): engine-wide with no object,
  // else those waiting for it on that object. Waiters resume in the next routine pass.
  void Signal(std::string_view name, const Object* on = nullptr);

  // --- the frame ---
  void Frame();
  void Frame(const InputEvents& events);
  long FrameCount() const { return clock_.frameCount; }
  // A step every frame's input passes through before the game reads it, in the order added (an
  // autopilot's finger, a replay's recorded events, a recording taking them down): each gets the
  // frame's number and may change its events. Steps live as long as the engine.
  using InputStage = std::function<void(long frame, InputEvents& events)>;
  void AddInputStage(InputStage stage) { inputStages_.push_back(std::move(stage)); }
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // --- modules ---
  template <class M>
  M* Module() const {
    for (auto& m : modules_)
      if (auto* p = dynamic_cast<M*>(m.get())) return p;
    return nullptr;
  }
  EngineModule* AddModule(std::unique_ptr<EngineModule> m);
  // Takes a module out of the frame, between frames (measurements that compare a frame with and
  // without it); null when it is not one of this engine's.
  std::unique_ptr<EngineModule> RemoveModule(EngineModule* m);

  // --- used by Component and the scene builder ---
  RoutineHandle StartRoutine(Component* owner, std::string_view name, Routine routine);
  void StopRoutines(Component* owner, std::string_view name);  // empty name: all
  void StopRoutine(const RoutineHandle& h);
  void AddInvoke(Component* target, std::string_view op, double delay, double interval);
  void CancelInvokes(Component* target, std::string_view op);  // empty op: all
  bool HasInvoke(const Component* target, std::string_view op) const;
  void ComponentAttached(Component* c);
  void ObjectPlaced(Object* root);  // a new subtree joined a scene: wake it up
  void ActivationChanged(Object* obj, bool nowActive);
  void ComponentEnabledChanged(Component* c);
  void ComponentFreed(Component* c);
  Scene* SurvivorScene();

 private:
  struct Invoke;
  struct PendingDestroy {
    Ptr<Object> obj;
    Ptr<Component> comp;
    double due;
  };
  static void Visit(Object& o, FunctionRef<void(Object&)> fn);
  void MarkPlaced(Object* o, Scene* scene, bool parentActive);
  // Makes, and drops at once, one copy of every template the scene's components declare they
  // copy (and those their copies' components declare), with the modules' TreeBuilt: the first
  // copy in play then reads no file and binds nothing new.
  void WarmCopies(Scene& scene);
  void WakeTree(Object* o);
  void WakeComponent(Component* c);
  void QueueStart(Component* c);
  void DestroyComponentCallbacks(Component* c);
  Scene* SceneForNewObjects();
  Object* PlaceNew(std::unique_ptr<Object> obj, Object* parent);
  Object* Copy(const std::string& templatePath, Object* parent, bool setPose, Vec3 position,
               Quat rotation, std::string* error);
  Object* PlaceCopy(std::unique_ptr<Object> copy, Object* parent, bool setPose, Vec3 position,
                    Quat rotation);
  Object* CopyLive(const Object* original, Object* parent, bool setPose, Vec3 position,
                   Quat rotation, std::string* error);
  bool RoutineReady(RoutineState& r);
  void ReleaseIfOver(RoutineState& r);
  void RunStarts();
  void RunFixedSteps();
  void RunInvokes();
  void RunRoutines();
  void Resume(RoutineState& r);
  void FinishFrame();
  void FreeObject(Object* obj);
  void DestroyNow(Object* obj);
  void DestroyComponentNow(Component* c);
  void CallDestroyCallbacks(Object* obj);
  void UnloadScenes();
  bool BuildScene(const std::string& nameOrIndex, std::string* error);
  void SceneLoadFailedNow(const std::string& scene, const std::string& error);
  void AdvanceClock();
  void ApplyInput(const InputEvents& events);

  EngineConfig config_;
  std::unique_ptr<SceneSource> content_;
  Clock clock_;
  InputState input_;
  std::vector<InputStage> inputStages_;
  RandomSource random_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // scenes_[0] holds the survivors, when any
  std::unique_ptr<Scene> survivors_;
  std::vector<Component*> components_;  // every live component, in creation order
  size_t deadComponents_ = 0;
  std::vector<Ptr<Component>> startQueue_;
  std::vector<Ptr<Component>> startBatch_;  // the starts being run
  std::vector<RoutineHandle> routines_;
  std::vector<Invoke> invokes_;
  std::vector<PendingDestroy> destroys_;
  std::vector<PendingDestroy> dueDestroys_;  // the destroys being done
  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::string pendingScene_;
  std::shared_ptr<SceneLoad> pendingAsync_;
  SceneLoadFailed sceneLoadFailed_;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  uint64_t treeVersion_ = 0;
  Engine* previous_ = nullptr;
};

struct Engine::Invoke {
  Ptr<Component> target;
  std::string_view op;  // the operation's name in the registry
  double due;
  double interval;  // < 0: once
  bool cancelled = false;
};

template <class T>
T* Engine::FindComponent(bool includeInactive) const {
  for (Scene* s : Scenes())
    for (int i = 0; i < s->RootCount(); ++i)
      if (T* t = s->Root(i)->GetInChildren<T>(includeInactive)) return t;
  return nullptr;
}

}  // namespace kp
