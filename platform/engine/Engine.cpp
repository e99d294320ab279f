/*
 * Drives the running game: each frame moves the clock, runs queued starts and fixed steps, takes
 * input, updates components, runs delayed calls and routines, then lets modules render. Requests
 * that change the tree drastically (destroys, scene loads from play) are queued and carried out by
 * FinishFrame, when no component loop is running. New objects are first linked into a scene, then
 * marked active, shown to the modules and woken. Components, routines and delayed calls sit in
 * flat lists that callbacks may lengthen, so loops go by index and ended entries are marked first
 * and removed later.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/LookupLog.h"
#include "platform/engine/ObjectCopy.h"
#include "platform/engine/Registry.h"

namespace kp {

namespace {
Engine* g_current = nullptr;
// Slack for comparing clock sums with due times. Sixty additions of a rounded 1/60 can end a hair
// below 1.0, and without the slack a one-second wait would last a frame longer.
constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

// The seed is read from config_, not from the parameter, which has been moved from by then. This
// relies on config_ being declared before random_ in the class.
Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  SceneSource::Factory source = SceneSource::GetFactory();
  if (!source) {
    Log::Error("no content library is linked in");
    std::abort();
  }
  content_ = source(config_.contentDir, config_.assetDir);
  // Engines can nest: the newest becomes the current one and its destructor restores the one
  // before, so they must be destroyed in the reverse order of their creation.
  previous_ = g_current;
  g_current = this;
  lookup::Forget();
}

Engine::~Engine() {
  // Destroy callbacks run while this engine is still current and its modules still exist, because
  // OnDestroy may call Engine::Current and each module's BeforeDestroy is called. UnloadScenes
  // leaves the survivors alone, so they get their callbacks separately below.
  UnloadScenes();
  if (survivors_) {
    for (int i = 0; i < survivors_->RootCount(); ++i) CallDestroyCallbacks(survivors_->Root(i));
    survivors_.reset();
  }
  scenes_.clear();
  routines_.clear();
  modules_.clear();
  g_current = previous_;
}

// Aborts when there is no engine, so code that may run outside a game has to ask HasCurrent first.
Engine& Engine::Current() {
  if (!g_current) {
    Log::Error("no engine is running");
    std::abort();
  }
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// The engine owns the module; the returned pointer is only for access. Modules are called in the
// order they were added.
EngineModule* Engine::AddModule(std::unique_ptr<EngineModule> m) {
  modules_.push_back(std::move(m));
  return modules_.back().get();
}

// Ownership passes to the caller. Erasing here would upset a loop over modules_, which is why it
// must not be called from inside a frame.
std::unique_ptr<EngineModule> Engine::RemoveModule(EngineModule* m) {
  auto it = std::find_if(modules_.begin(), modules_.end(), [&](auto& p) { return p.get() == m; });
  if (it == modules_.end()) return nullptr;
  std::unique_ptr<EngineModule> out = std::move(*it);
  modules_.erase(it);
  return out;
}

// ---------------------------------------------------------------- scenes

bool Engine::LoadSceneNow(const std::string& nameOrIndex, std::string* error) {
  return BuildScene(nameOrIndex, error);
}

// Only notes the request; FinishFrame acts on it. A second call in the same frame replaces the
// first, and an empty name counts as no request.
void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

void Engine::LoadScene(int buildIndex) { pendingScene_ = std::to_string(buildIndex); }

// There is one slot for a background load: a new request takes the place of a pending one, whose
// SceneLoad then never reaches isDone.
std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(const std::string& name) {
  pendingAsync_ = std::make_shared<SceneLoad>();
  pendingAsync_->scene = name;
  return pendingAsync_;
}

// Builds the new scene completely before touching the loaded ones, so a failure leaves the game
// where it was. The failure goes to `error` when given, otherwise to the handler or the log.
bool Engine::BuildScene(const std::string& nameOrIndex, std::string* error) {
  std::string e;
  BuiltScene built;
  bool builtOk;
  {
    RunningScope building(nullptr);  // a reference that does not resolve is reported as such
    builtOk = content_->BuildScene(nameOrIndex, built, e);
  }
  if (!builtOk) {
    if (error)
      *error = e;
    else
      SceneLoadFailedNow(nameOrIndex, e);
    return false;
  }
  UnloadScenes();
  auto scene = std::make_unique<Scene>(built.name, built.buildIndex);
  Scene* s = scene.get();
  scenes_.push_back(std::move(scene));
  for (auto& r : built.roots) {
    r->scene_ = s;
    s->roots_.push_back(std::move(r));
  }
  // Everything of the scene exists and is active before the first Awake runs.
  TreeChanged();
  // All roots are marked before any is woken, so an Awake that looks up an object in a later root
  // finds it with its active state already set.
  for (auto& r : s->roots_) MarkPlaced(r.get(), s, true);
  for (auto& m : modules_) {
    for (auto& r : s->roots_) m->TreeBuilt(*r);
    m->SceneBuilt(*s);
  }
  WarmCopies(*s);
  // Goes by index because an Awake may create further roots and make the vector reallocate. A root
  // created that way is reached twice, which is harmless: WakeComponent's flags keep Awake and
  // OnEnable from being sent again.
  for (size_t i = 0; i < s->roots_.size(); ++i) WakeTree(s->roots_[i].get());
  Log::Info("scene \"" + s->Name() + "\" loaded");
  return true;
}

// Works through a list of component types: the scene's own first, then those found in each copy
// made. A type is examined once and a path copied once, so templates that copy each other (A makes
// B, B makes A) still come to an end.
void Engine::WarmCopies(Scene& scene) {
  std::set<const TypeInfo*> types;
  std::vector<const TypeInfo*> todo;
  // A lambda cannot name itself, so it is handed itself as `self` to recurse into the children.
  auto typesUnder = [&](const Object& o, auto& self) -> void {
    for (const auto& c : o.Components())
      if (types.insert(&c->Type()).second) todo.push_back(&c->Type());
    for (int i = 0; i < o.ChildCount(); ++i) self(*o.Child(i), self);
  };
  for (int i = 0; i < scene.RootCount(); ++i) typesUnder(*scene.Root(i), typesUnder);
  std::set<std::string> copied;
  while (!todo.empty()) {
    const TypeInfo* type = todo.back();
    todo.pop_back();
    for (const NeedInfo& need : type->needs) {
      if (need.kind != NeedInfo::Kind::Template) continue;
      for (const std::string& path : ExpandFamily(need.path)) {
        // The path is recorded before the copy is tried, so a template that fails is not tried
        // again during this load.
        if (!copied.insert(path).second) continue;
        std::string error;  // a template that cannot be copied is told when play copies it
        std::unique_ptr<Object> copy;
        {
          RunningScope building(nullptr);
          copy = content_->BuildCopy(path, error);
        }
        if (!copy) continue;
        for (auto& m : modules_) m->TreeBuilt(*copy);
        // The copy's own component types join the list. The copy is then freed at the end of this
        // round without having been placed or woken.
        typesUnder(*copy, typesUnder);
      }
    }
  }
}

void Engine::SceneLoadFailedNow(const std::string& scene, const std::string& error) {
  if (sceneLoadFailed_)
    sceneLoadFailed_(scene, error);
  else
    Log::Error("cannot load scene \"" + scene + "\": " + error);
}

// Every tree gets its destroy callbacks before any scene is freed, so an OnDestroy can still reach
// objects of other trees. The survivors' scene is not touched.
void Engine::UnloadScenes() {
  for (auto& s : scenes_)
    for (int i = 0; i < s->RootCount(); ++i) CallDestroyCallbacks(s->Root(i));
  for (auto& m : modules_) m->SceneUnloaded();
  // Template values changed while these scenes were active (or while none was) return.
  for (auto& s : scenes_) content_->RestoreTemplateFields(s.get());
  // Null stands for changes made while no scene was active, since SetTemplateField passes
  // ActiveScene() as it is. The calls above use the scene pointers as keys and so come before the
  // scenes are freed.
  content_->RestoreTemplateFields(nullptr);
  scenes_.clear();
  TreeChanged();
}

Scene* Engine::ActiveScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }

SceneList Engine::Scenes() const {
  return {scenes_, survivors_ && survivors_->RootCount() > 0 ? survivors_.get() : nullptr};
}

Scene* Engine::SurvivorScene() {
  if (!survivors_) survivors_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  return survivors_.get();
}

// Moves the whole tree that holds the object, since only roots belong to a scene directly. Does
// nothing for null, for a tree in no scene or for one already among the survivors.
void Engine::DontDestroyOnLoad(Object* obj) {
  if (!obj) return;
  while (obj->Parent()) obj = obj->Parent();
  Scene* from = obj->scene_;
  Scene* to = SurvivorScene();
  if (!from || from == to) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                         [&](auto& p) { return p.get() == obj; });
  if (it == from->roots_.end()) return;
  // Only the owning pointer moves: the object keeps its address, and no Awake, OnEnable or
  // OnDisable is sent.
  to->roots_.push_back(std::move(*it));
  from->roots_.erase(it);
  TreeChanged();
  std::vector<Object*> stack{obj};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    // Every object of the tree stores its scene, and FreeObject later uses a root's scene_ to find
    // the list that owns it; a stale pointer would lead to the wrong scene.
    o->scene_ = to;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
}

// ---------------------------------------------------------------- objects

void Engine::MarkPlaced(Object* o, Scene* scene, bool parentActive) {
  o->placed_ = true;
  o->scene_ = scene;
  // An object is active only if it and all its ancestors are switched on. With a parent off, a
  // child whose activeSelf_ is true still gets false here, and so does everything below it.
  o->activeInHierarchy_ = parentActive && o->activeSelf_ && !o->destroyed_;
  for (auto& c : o->children_) MarkPlaced(c.get(), scene, o->activeInHierarchy_);
}

// Wakes a parent's components before its children. The active flag is read on arrival, so a child
// that was switched off by an earlier Awake is passed over with its subtree.
void Engine::WakeTree(Object* o) {
  if (!o->activeInHierarchy_) return;
  ActivationChanged(o, true);
  for (size_t i = 0; i < o->children_.size(); ++i) WakeTree(o->children_[i].get());
}

// The root must already be linked to its parent or its scene. Flags for the whole subtree are set
// before the first Awake, as in BuildScene.
void Engine::ObjectPlaced(Object* root) {
  Object* parent = root->parent_;
  Scene* scene = parent ? parent->scene_ : root->scene_;
  TreeChanged();
  MarkPlaced(root, scene, parent ? parent->activeInHierarchy_ : true);
  WakeTree(root);
}

// Objects can be created with no scene loaded: a scene named "Untitled" is then made to own them.
Scene* Engine::SceneForNewObjects() {
  if (scenes_.empty()) scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
  return scenes_.back().get();
}

// Only links the object to its owner. It stays unmarked and asleep until the caller runs
// ObjectPlaced, which leaves room to set its pose and show it to the modules in between.
Object* Engine::PlaceNew(std::unique_ptr<Object> obj, Object* parent) {
  Object* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(obj));
  } else {
    Scene* s = SceneForNewObjects();
    raw->scene_ = s;
    s->roots_.push_back(std::move(obj));
  }
  return raw;
}

Object* Engine::CreateObject(const std::string& name, Object* parent) {
  Object* raw = PlaceNew(std::make_unique<Object>(name), parent);
  ObjectPlaced(raw);
  return raw;
}

Object* Engine::Instantiate(const std::string& templatePath, Vec3 position, Quat rotation,
                            Object* parent, std::string* error) {
  return Copy(templatePath, parent, true, position, rotation, error);
}

Object* Engine::Instantiate(const std::string& templatePath, Object* parent) {
  return Copy(templatePath, parent, false, {}, {}, nullptr);
}

Object* Engine::Copy(const std::string& templatePath, Object* parent, bool setPose, Vec3 position,
                     Quat rotation, std::string* error) {
  std::string e;
  std::unique_ptr<Object> built;
  {
    RunningScope building(nullptr);  // a reference that does not resolve is reported as such
    built = content_->BuildCopy(templatePath, e);
  }
  if (!built) {
    if (error)
      *error = e;
    else
      Log::Error("cannot copy template \"" + templatePath + "\": " + e);
    return nullptr;
  }
  return PlaceCopy(std::move(built), parent, setPose, position, rotation);
}

Object* Engine::Instantiate(const Object* original, Vec3 position, Quat rotation, Object* parent,
                            std::string* error) {
  return CopyLive(original, parent, true, position, rotation, error);
}

Object* Engine::Instantiate(const Object* original, Object* parent) {
  return CopyLive(original, parent, false, {}, {}, nullptr);
}

// Null and destroyed originals fail with the preset message. An original that is merely queued for
// destruction can still be copied, as its destroyed_ flag is set only when FinishFrame gets to it.
Object* Engine::CopyLive(const Object* original, Object* parent, bool setPose, Vec3 position,
                         Quat rotation, std::string* error) {
  std::string e = "nothing to copy";
  std::unique_ptr<Object> copy;
  if (original && !original->IsDestroyed()) copy = CopyObjectTree(*original, &e);
  if (!copy) {
    std::string what = original ? "\"" + original->Path() + "\"" : "an object";
    if (error)
      *error = e;
    else
      Log::Error("cannot copy " + what + ": " + e);
    return nullptr;
  }
  return PlaceCopy(std::move(copy), parent, setPose, position, rotation);
}

// The order matters: the parent is linked before the pose is set, and Awake comes last, so it sees
// the final name, parent and pose and finds the modules already prepared.
Object* Engine::PlaceCopy(std::unique_ptr<Object> copy, Object* parent, bool setPose, Vec3 position,
                          Quat rotation) {
  copy->name += kCopySuffix;
  Object* raw = PlaceNew(std::move(copy), parent);
  if (setPose) {
    raw->transform.SetPosition(position);
    raw->transform.SetRotation(rotation);
  }
  for (auto& m : modules_) m->TreeBuilt(*raw);
  ObjectPlaced(raw);
  return raw;
}

// The active scene goes along as the owner of the change, which lets UnloadScenes undo it when
// that scene goes.
bool Engine::SetTemplateField(const std::string& templatePath, const std::string& objectPath,
                              const std::string& componentType, const std::string& field,
                              const Value& value, std::string* error) {
  return content_->SetTemplateField(templatePath, objectPath, componentType, field, value,
                                    ActiveScene(), error);
}

// Queues the object and leaves it fully alive until FinishFrame. A negative delay counts as zero,
// and the due time is on the scaled clock, so a delayed destroy waits while timeScale is 0.
void Engine::Destroy(Object* obj, float delay) {
  if (!obj || obj->destroyed_) return;
  destroys_.push_back({obj, nullptr, clock_.time + std::max(0.0f, delay)});
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  destroys_.push_back({nullptr, c, clock_.time});
}

// Depth first, a parent before its children. An inactive object ends the search of its branch, as
// nothing below it can be active.
static Object* FindActiveByName(Object* o, std::string_view name) {
  if (!o->ActiveInHierarchy()) return nullptr;
  if (o->name == name) return o;
  for (int i = 0; i < o->ChildCount(); ++i)
    if (Object* f = FindActiveByName(o->Child(i), name)) return f;
  return nullptr;
}

Object* Engine::Find(std::string_view name) const {
  for (Scene* s : Scenes())
    for (int i = 0; i < s->RootCount(); ++i)
      if (Object* f = FindActiveByName(s->Root(i), name)) return f;
  lookup::Missing(name, nullptr, true);
  return nullptr;
}

Object* Engine::FindPath(std::string_view path) const {
  for (Scene* s : Scenes())
    if (Object* f = s->FindPath(path)) return f;
  lookup::Missing(path, nullptr);
  return nullptr;
}

// The walk cannot be cut short, so the `!found` test keeps the first match in tree order while the
// rest of the tree is still visited.
Object* Engine::FindWithTag(std::string_view tag) const {
  Object* found = nullptr;
  ForEachObject([&](Object& o) {
    if (!found && o.ActiveInHierarchy() && o.tag == tag) found = &o;
  });
  return found;
}

std::vector<Object*> Engine::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  ForEachObject([&](Object& o) {
    if (o.ActiveInHierarchy() && o.tag == tag) out.push_back(&o);
  });
  return out;
}

// Children appended by `fn` are visited too. `fn` must not free the object it is given, because
// its children are read afterwards.
void Engine::Visit(Object& o, FunctionRef<void(Object&)> fn) {
  fn(o);
  for (size_t i = 0; i < o.children_.size(); ++i) Visit(*o.children_[i], fn);
}

void Engine::ForEachObject(FunctionRef<void(Object&)> fn) const {
  for (Scene* s : Scenes())
    for (size_t i = 0; i < s->roots_.size(); ++i) Visit(*s->roots_[i], fn);
}

// ---------------------------------------------------------------- component lifecycle

void Engine::ComponentAttached(Component* c) {
  // The slot is the component's index in components_, so ComponentFreed can find its entry without
  // a search.
  c->slot_ = static_cast<long>(components_.size());
  components_.push_back(c);
  TreeChanged();
  if (c->object_->ActiveInHierarchy()) WakeComponent(c);
}

// Leaves a null in the list instead of erasing, because a frame loop may be walking it by index;
// FinishFrame closes the gaps later.
void Engine::ComponentFreed(Component* c) {
  if (c->slot_ >= 0 && static_cast<size_t>(c->slot_) < components_.size() &&
      components_[static_cast<size_t>(c->slot_)] == c) {
    components_[static_cast<size_t>(c->slot_)] = nullptr;
    ++deadComponents_;
  }
  c->slot_ = -1;
}

// May be called repeatedly: awoken_ allows one Awake in a lifetime, while onEnableSent_ pairs each
// OnEnable with an OnDisable. Both flags are set before the callback, so a nested call does not
// send it twice.
void Engine::WakeComponent(Component* c) {
  if (c->destroyed_) return;
  RunningScope running(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Everything is tested anew after Awake, which may have disabled the component, switched its
  // object off or destroyed it.
  if (c->enabled_ && !c->onEnableSent_ && c->object_->ActiveInHierarchy() && !c->destroyed_) {
    c->onEnableSent_ = true;
    c->OnEnable();
    QueueStart(c);
  }
}

void Engine::QueueStart(Component* c) {
  if (c->started_ || c->queuedForStart_) return;
  c->queuedForStart_ = true;
  startQueue_.emplace_back(c);
}

void Engine::ActivationChanged(Object* obj, bool nowActive) {
  // Deals with this object's components alone; WakeTree handles the children. Switching off stops
  // a component's routines but not its delayed calls, which RunInvokes still makes on an inactive
  // object.
  auto& comps = obj->components_;
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (nowActive) {
      WakeComponent(c);
    } else {
      if (c->onEnableSent_) {
        c->onEnableSent_ = false;
        RunningScope running(c);
        c->OnDisable();
      }
      StopRoutines(c, "");
    }
  }
}

// Before Awake a change needs no action, since WakeComponent reads enabled_ itself. Unlike
// deactivating the object, disabling a component does not stop its routines here.
void Engine::ComponentEnabledChanged(Component* c) {
  if (!c->awoken_ || c->destroyed_ || !c->object_->ActiveInHierarchy()) return;
  if (c->enabled_ && !c->onEnableSent_) {
    c->onEnableSent_ = true;
    RunningScope running(c);
    c->OnEnable();
    QueueStart(c);
  } else if (!c->enabled_ && c->onEnableSent_) {
    c->onEnableSent_ = false;
    RunningScope running(c);
    c->OnDisable();
  }
}

void Engine::RunStarts() {
  // Starts may queue more starts: they run in the next round. The two lists trade places and
  // keep their room.
  while (!startQueue_.empty()) {
    std::vector<Ptr<Component>>& batch = startBatch_;
    batch.swap(startQueue_);
    for (auto& p : batch) {
      Component* c = p.Get();
      if (!c) continue;
      // Cleared before the checks, so a component that was disabled ahead of its Start is not
      // lost: its next OnEnable can queue it again.
      c->queuedForStart_ = false;
      if (c->started_ || !c->onEnableSent_ || c->destroyed_) continue;
      c->started_ = true;
      RunningScope running(c);
      c->Start();
    }
    // Must be empty before the next swap, which hands this vector back as the new queue.
    batch.clear();
  }
}

// Sends callbacks without freeing anything, parent before children. The flag is set first, so a
// nested call for the same object returns at once.
void Engine::CallDestroyCallbacks(Object* obj) {
  if (obj->destroyed_) return;
  obj->destroyed_ = true;
  for (auto& m : modules_) m->BeforeDestroy(*obj);
  for (size_t i = 0; i < obj->components_.size(); ++i)
    DestroyComponentCallbacks(obj->components_[i].get());
  // Cleared only after the object's own components were told, so their OnDisable and OnDestroy
  // still see it as it was.
  obj->activeInHierarchy_ = false;
  for (size_t i = 0; i < obj->children_.size(); ++i) CallDestroyCallbacks(obj->children_[i].get());
}

void Engine::DestroyComponentCallbacks(Component* c) {
  if (c->destroyed_) return;
  if (c->onEnableSent_) {
    c->onEnableSent_ = false;
    RunningScope running(c);
    c->OnDisable();
  }
  c->destroyed_ = true;
  RunningScope running(c);
  // A component that never had its Awake gets no OnDestroy. Routines and delayed calls are dropped
  // after the callbacks, which also catches a delayed call that OnDestroy itself adds.
  if (c->awoken_) c->OnDestroy();
  StopRoutines(c, "");
  CancelInvokes(c, "");
}

void Engine::DestroyNow(Object* obj) {
  if (obj->destroyed_) return;
  CallDestroyCallbacks(obj);
  FreeObject(obj);
}

// The owner is the parent's child list, or the scene's root list for a root. Destroy callbacks
// must have run already, since erasing the pointer ends the subtree.
void Engine::FreeObject(Object* obj) {
  auto& list = obj->parent_ ? obj->parent_->children_ : obj->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
  if (it != list.end()) list.erase(it);  // frees the subtree
  TreeChanged();
}

void Engine::DestroyComponentNow(Component* c) {
  DestroyComponentCallbacks(c);
  auto& list = c->object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
  TreeChanged();
}

// ---------------------------------------------------------------- routines and delayed calls

void RoutineState::SetName(std::string_view n) {
  // One place is kept for the terminating zero. StartRoutine refuses longer names beforehand, so
  // its names are not cut.
  size_t size = std::min(n.size(), kNameSize - 1);
  n.copy(name, size);
  name[size] = '\0';
}

// Runs the routine up to its first wait before returning, so the handle may already be finished.
// The result is null when the owner is missing, destroyed or inactive, or the name is too long.
RoutineHandle Engine::StartRoutine(Component* owner, std::string_view name, Routine routine) {
  if (!owner || owner->destroyed_ || !owner->object_->ActiveInHierarchy()) {
    Log::Warn("routine \"" + std::string(name) + "\" not started: its object is inactive");
    return nullptr;
  }
  if (name.size() >= RoutineState::kNameSize) {
    Log::Error("routine \"" + std::string(name) + "\" not started: its name is longer than " +
               std::to_string(RoutineState::kNameSize - 1) + " characters");
    return nullptr;
  }
  auto state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
  // The state now owns the coroutine frame; ReleaseIfOver or StopRoutine destroys it.
  state->handle = routine.Release();
  state->current = state->handle;
  state->handle.promise().state = state.get();
  state->owner = owner;
  state->SetName(name);
  // Listed before the first resume, so a body that stops its owner's routines finds itself too.
  routines_.push_back(state);
  Resume(*state);
  return state;
}

void Engine::Resume(RoutineState& r) {
  // While this is set, StopRoutine only marks the routine: destroying a coroutine frame that is
  // executing is undefined behaviour. ReleaseIfOver below frees it once control is back. lastFrame
  // keeps RunRoutines from resuming it a second time in this frame.
  r.running = true;
  r.lastFrame = clock_.frameCount;
  r.current.promise().wait = WaitKind::None;
  {
    RunningScope running(r.owner);
    r.current.resume();  // the innermost sub-routine: it hands back to its callers as it ends
  }
  r.running = false;
  if (r.handle.done()) r.done = true;
  if (r.done || r.stopped) ReleaseIfOver(r);
}

void Engine::ReleaseIfOver(RoutineState& r) {
  if (!r.done && !r.stopped) return;
  if (r.handle) r.handle.destroy();  // with the sub-routines it awaits
  r.handle = r.current = nullptr;
  r.done = true;
}

// A suspended routine loses its frame at once; a running one is freed by whoever set `running`,
// after it returns.
void Engine::StopRoutine(const RoutineHandle& h) {
  if (!h || h->Finished()) return;
  h->stopped = true;
  if (!h->running && h->handle) {
    h->handle.destroy();
    h->handle = h->current = nullptr;
  }
}

// Finished entries stay in the list until RunRoutines sweeps it, so this may be called from within
// that pass. The copied handle keeps the state alive while it is being stopped.
void Engine::StopRoutines(Component* owner, std::string_view name) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineHandle r = routines_[i];
    if (r->owner == owner && !r->Finished() && (name.empty() || r->NameIs(name))) StopRoutine(r);
  }
}

bool Engine::RoutineReady(RoutineState& r) {
  RoutinePromise& p = r.current.promise();
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame:
      // Needs no test of its own: RunRoutines skips a routine that already ran in this frame.
      return true;
    case WaitKind::Frames:
      return static_cast<double>(clock_.frameCount) >= p.until;
    case WaitKind::Scaled:
      return clock_.time + kTimeEpsilon >= p.until;
    case WaitKind::Real:
      return clock_.unscaledTime + kTimeEpsilon >= p.until;
    case WaitKind::Routine: {
      // The awaited routine is held weakly; one that no longer exists counts as finished, so the
      // waiter is not stuck.
      auto other = p.awaited.lock();
      return !other || other->Finished();
    }
    case WaitKind::Until: {
      // The condition may stop this very routine (switch its owner off): its frame stays until
      // the check returns.
      r.running = true;
      bool holds = p.check(p.waitOn);
      r.running = false;
      if (r.stopped) {
        ReleaseIfOver(r);
        return false;
      }
      return holds;
    }
    case WaitKind::Signal:
      return p.signalled;
  }
  return true;
}

void Engine::RunRoutines() {
  // Routines started during the pass lie beyond n and have already run up to their first wait, so
  // they are next considered a frame later.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineHandle r = routines_[i];
    if (r->Finished() || r->running || r->lastFrame == clock_.frameCount) continue;
    if (RoutineReady(*r)) Resume(*r);
  }
  std::erase_if(routines_, [](const RoutineHandle& r) { return r->Finished() && !r->running; });
}

// Only marks the waiters; RunRoutines resumes them. A signal sent while nobody waits is not
// remembered.
void Engine::Signal(std::string_view name, const Object* on) {
  for (auto& r : routines_) {
    if (r->Finished()) continue;
    RoutinePromise& p = r->current.promise();
    if (p.wait == WaitKind::Signal && static_cast<const WaitSignal*>(p.waitOn)->Matches(name, on))
      p.signalled = true;
  }
}

// The target must not be null. An unknown operation is logged and nothing is queued.
void Engine::AddInvoke(Component* target, std::string_view op, double delay, double interval) {
  const OpInfo* info = target->Type().FindOp(op);
  if (!info) {
    Log::Error("delayed call: " + target->Type().name + " has no operation \"" + std::string(op) +
               "\"");
    return;
  }
  // The name is the registry's own, which stays put: no copy of it is made.
  invokes_.push_back({target, info->name, clock_.time + std::max(0.0, delay), interval});
}

// Marks instead of erasing, because RunInvokes may be in the middle of the list; it sweeps the
// marked entries at its end.
void Engine::CancelInvokes(Component* target, std::string_view op) {
  for (auto& inv : invokes_)
    if (inv.target.Get() == target && (op.empty() || inv.op == op)) inv.cancelled = true;
}

bool Engine::HasInvoke(const Component* target, std::string_view op) const {
  for (auto& inv : invokes_)
    if (!inv.cancelled && inv.target.Get() == target && (op.empty() || inv.op == op)) return true;
  return false;
}

// Calls added during the pass wait for the next frame, even with no delay. A repeating entry runs
// at most once per frame.
void Engine::RunInvokes() {
  size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled) continue;
    Component* c = invokes_[i].target.Get();
    if (!c || c->destroyed_) {
      invokes_[i].cancelled = true;
      continue;
    }
    if (clock_.time + kTimeEpsilon < invokes_[i].due) continue;
    std::string_view op = invokes_[i].op;  // invokes_ may grow during the call
    if (invokes_[i].interval < 0) {
      // Set before the call, so the operation sees itself as no longer pending and may queue
      // itself again.
      invokes_[i].cancelled = true;
    } else {
      // Counts from the old due time, not from now, so lateness does not add up: due at 1.0 with
      // interval 0.5 and run at 1.01, it is next due at 1.5. The minimum keeps a zero interval
      // moving forward.
      invokes_[i].due += std::max(invokes_[i].interval, 1e-4);
    }
    c->Call(op);
  }
  std::erase_if(invokes_, [](const Invoke& inv) { return inv.cancelled; });
}

// ---------------------------------------------------------------- the frame

void Engine::AdvanceClock() {
  // Time moves by the configured amount, not by a measured one. With timeScale 0.5 and a frame of
  // 1/60 s, time gains 1/120 s and unscaledTime 1/60 s.
  ++clock_.frameCount;
  clock_.unscaledDeltaTime = static_cast<float>(config_.frameTime);
  clock_.deltaTime = static_cast<float>(config_.frameTime) * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  clock_.unscaledTime += config_.frameTime;
}

void Engine::RunFixedSteps() {
  clock_.fixedAccumulator += clock_.deltaTime;
  int steps = 0;
  // Time too short for a step is carried over. With a step of 0.02, a first frame of 0.0167 runs
  // none; the second brings the sum to 0.0333, runs one and leaves 0.0133. A step length of zero
  // or less runs none.
  while (clock_.fixedAccumulator + kTimeEpsilon >= clock_.fixedDeltaTime &&
         clock_.fixedDeltaTime > 0) {
    if (steps == kMaxFixedStepsPerFrame) {
      clock_.fixedAccumulator = 0;  // too far behind: drop the rest rather than spiral
      break;
    }
    clock_.inFixedStep = true;
    size_t n = components_.size();
    RunningScope running(nullptr);
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c && c->started_ && c->onEnableSent_) {
        running.Set(c);
        c->FixedUpdate();
      }
    }
    for (auto& m : modules_) m->FixedStep(clock_.fixedDeltaTime);
    clock_.inFixedStep = false;
    clock_.fixedAccumulator -= clock_.fixedDeltaTime;
    ++steps;
  }
}

void Engine::ApplyInput(const InputEvents& e) {
  input_.pointerDown = e.pressed;
  input_.pointerUp = e.released;
  input_.pointerHeld = e.held;
  // Without any pointer event the last position stays, so it can still be read after the release.
  if (e.pressed || e.released || e.moved || e.held) input_.pointer = e.position;
  input_.backReleased = e.back;
  input_.control = e.control;
  input_.shortcuts = e.shortcuts;
}

// A frame without new events: a held pointer stays held where it was, while press and release,
// which last one frame, are cleared.
void Engine::Frame() {
  InputEvents still{false, false, input_.pointerHeld, false, false, input_.pointer};
  still.control = input_.control;
  Frame(still);
}

void Engine::Frame(const InputEvents& events) {
  inFrame_ = true;
  AdvanceClock();
  RunStarts();
  RunFixedSteps();
  if (inputStages_.empty()) {
    ApplyInput(events);
  } else {
    // Stages work on a copy, each seeing the changes of those before it; the caller's events stay
    // as they were.
    InputEvents staged = events;
    for (InputStage& stage : inputStages_) stage(clock_.frameCount, staged);
    ApplyInput(staged);
  }
  // Catches components enabled during the fixed steps, so that their Start comes before their
  // first Update.
  RunStarts();
  size_t n = components_.size();
  RunningScope running(nullptr);
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->onEnableSent_) {
      running.Set(c);
      c->Update();
    }
  }
  running.Set(nullptr);
  RunInvokes();
  RunRoutines();
  for (auto& m : modules_) m->AfterUpdate();
  // Counted again, but a component created during Update is still skipped below: its Start has not
  // run, so its first LateUpdate comes next frame.
  n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->onEnableSent_) {
      running.Set(c);
      c->LateUpdate();
    }
  }
  running.Set(nullptr);
  for (auto& m : modules_) m->AfterLateUpdate();
  for (auto& m : modules_) m->Render();
  FinishFrame();
  inFrame_ = false;
}

void Engine::FinishFrame() {
  // Destroys that are due; callbacks may ask for more, which wait for the next pass.
  for (int pass = 0; pass < 4 && !destroys_.empty(); ++pass) {
    // Due entries move to a list of their own because callbacks may append to destroys_. An object
    // destroyed from an OnDestroy without delay goes in the next pass; chains longer than four
    // passes continue next frame.
    std::vector<PendingDestroy>& due = dueDestroys_;
    due.clear();
    std::erase_if(destroys_, [&](PendingDestroy& d) {
      if (!d.obj && !d.comp) return true;
      if (d.due > clock_.time + kTimeEpsilon) return false;
      due.push_back(d);
      return true;
    });
    if (due.empty()) break;
    for (auto& d : due) {
      // Looked up only now, as an earlier entry may have freed it, for example by destroying its
      // parent.
      if (Object* o = d.obj.Get())
        DestroyNow(o);
      else if (Component* c = d.comp.Get())
        DestroyComponentNow(c);
    }
    due.clear();
  }
  if (!pendingScene_.empty()) {
    std::string name;
    // The request is taken out before building, so a LoadScene from an Awake of the new scene is
    // kept for the next frame.
    name.swap(pendingScene_);
    BuildScene(name, nullptr);
  }
  if (pendingAsync_) {
    auto load = pendingAsync_;
    // Progress goes 0.45, 0.9, then the switch at the third frame end. With allowSceneActivation
    // off it stays at 0.9 until that is turned on.
    if (load->progress < 0.9f) {
      load->progress = std::min(0.9f, load->progress + 0.45f);
    } else if (load->allowSceneActivation) {
      // Released first, so the new scene's Awake can start another background load. A failed load
      // also ends with isDone set; its `error` tells the difference.
      pendingAsync_.reset();
      if (!BuildScene(load->scene, &load->error)) SceneLoadFailedNow(load->scene, load->error);
      load->progress = 1.0f;
      load->isDone = true;
    }
  }
  // Compacts only when gaps are many in number and over a quarter of the list: 80 of 300
  // qualifies, 70 does not. Slots are renumbered at once, since ComponentFreed relies on them.
  if (deadComponents_ > 64 && deadComponents_ * 4 > components_.size()) {
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = static_cast<long>(i);
    deadComponents_ = 0;
  }
}

// Reaches disabled and inactive components too, as long as they had their Awake. The size is read
// each round, so components added by a callback are included.
void Engine::SendApplicationPause(bool paused) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->awoken_ && !c->destroyed_) {
      RunningScope running(c);
      c->OnApplicationPause(paused);
    }
}

void Engine::SendApplicationQuit() {
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->awoken_ && !c->destroyed_) {
      RunningScope running(c);
      c->OnApplicationQuit();
    }
}

}  // namespace kp
