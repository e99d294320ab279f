/*
 * Keeps the list of enabled players, advances each once a frame, and caches clips and controllers
 * by path. Players join and leave through OnEnable and OnDisable, even while the list is being
 * walked, so leaving only empties a slot and AfterUpdate closes the gaps when its pass is over.
 * TreeBuilt does loading and binding ahead of the first play.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Log.h"

namespace kp {

void AnimPlayer::OnEnable() {
  if (AnimationSystem* s = System()) s->Register(this);
}

// Uses the stored system, the one actually joined, and needs no current engine.
void AnimPlayer::OnDisable() {
  if (system_) system_->Unregister(this);
}

AnimationSystem* AnimPlayer::System() {
  return Engine::HasCurrent() ? Engine::Current().Module<AnimationSystem>() : nullptr;
}

// Players may outlive the system; clearing their pointer keeps a later OnDisable from reaching it.
AnimationSystem::~AnimationSystem() {
  for (AnimPlayer* p : players_)
    if (p) p->system_ = nullptr;
}

void AnimationSystem::Register(AnimPlayer* p) {
  if (p->system_ == this) return;
  if (p->system_) p->system_->Unregister(p);
  p->system_ = this;
  p->slot_ = players_.size();
  players_.push_back(p);
}

// Erasing here would shift the players AfterUpdate is still walking.
void AnimationSystem::Unregister(AnimPlayer* p) {
  if (p->system_ != this) return;
  if (p->slot_ < players_.size() && players_[p->slot_] == p) {
    players_[p->slot_] = nullptr;
    ++free_;
  }
  p->system_ = nullptr;
}

namespace {

void PrepareUnder(AnimationSystem& system, Object& o) {
  for (const auto& c : o.Components()) {
    if (auto* a = dynamic_cast<Animation*>(c.get())) {
      bool defaultListed = a->clip.empty();
      for (const std::string& path : a->clips) {
        // The default clip is named by its path or by the name of a listed clip.
        if (const AnimationClip* clip = system.Clip(path); clip && clip->name == a->clip)
          defaultListed = true;
        defaultListed = defaultListed || path == a->clip;
      }
      // A default outside `clips` is taken as a path and read now.
      if (!defaultListed) system.Clip(a->clip);
      a->Prepare();
    } else if (auto* a = dynamic_cast<Animator*>(c.get())) {
      a->Prepare();
    }
  }
  for (int i = 0; i < o.ChildCount(); ++i) PrepareUnder(system, *o.Child(i));
}

}  // namespace

void AnimationSystem::TreeBuilt(Object& root) { PrepareUnder(*this, root); }

void AnimationSystem::AfterUpdate() {
  const Clock& clock = Engine::Current().GetClock();
  // Players that join during the pass (an event activating an object) start next frame.
  size_t n = players_.size();
  // Indexed, since a player joining during Advance can reallocate the vector.
  for (size_t i = 0; i < n; ++i)
    if (AnimPlayer* p = players_[i])
      p->Advance(p->unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
  if (free_ == 0) return;
  size_t out = 0;
  // Closes gaps in order: [A, empty, C] becomes [A, C], and C's slot changes from 2 to 1, which
  // Unregister needs to find it.
  for (AnimPlayer* p : players_) {
    if (!p) continue;
    p->slot_ = out;
    players_[out++] = p;
  }
  players_.resize(out);
  free_ = 0;
}

const AnimationClip* AnimationSystem::Clip(const std::string& path, std::string* error) {
  return ReadClipOnce(path, error, true);
}

// Tries each path once. A failure is cached too: later calls return null with the same error and
// neither read nor log again.
const AnimationClip* AnimationSystem::ReadClipOnce(const std::string& path, std::string* error,
                                                   bool logError) {
  auto [it, fresh] = clips_.try_emplace(path);
  Entry<AnimationClip>& e = it->second;
  if (fresh) {
    auto clip = std::make_unique<AnimationClip>();
    if (LoadClip(Engine::Current().Content(), path, *clip, &e.error)) {
      e.item = std::move(clip);
    } else if (logError) {
      Log::Error(e.error);
    }
  }
  if (!e.item && error) *error = e.error;
  return e.item.get();
}

// All or nothing: one state whose clip fails to load makes the whole controller null. States
// without a clip path are skipped.
const AnimatorController* AnimationSystem::Controller(const std::string& path, std::string* error) {
  auto [it, fresh] = controllers_.try_emplace(path);
  Entry<AnimatorController>& e = it->second;
  if (fresh) {
    ContentLibrary& lib = Engine::Current().Content();
    std::string rel = "animators/" + path + ".json";
    auto c = std::make_unique<AnimatorController>();
    bool ok = false;
    if (const Value* v = lib.Data(rel, &e.error))
      ok = ReadController(*v, lib.DisplayName(rel), *c, &e.error);
    for (size_t i = 0; ok && i < c->states.size(); ++i) {
      AnimatorStateDesc& s = c->states[i];
      if (s.clipPath.empty()) continue;
      std::string clipError;
      // The clip stays owned by the clip cache, so controllers and players naming the same path
      // share it.
      s.clip = ReadClipOnce(s.clipPath, &clipError, false);  // reported below, as the state's
      if (!s.clip) {
        e.error = c->file + ": state \"" + s.name + "\": field \"clip\": " + clipError;
        ok = false;
      }
    }
    if (ok)
      e.item = std::move(c);
    else
      Log::Error(e.error);
  }
  if (!e.item && error) *error = e.error;
  return e.item.get();
}

std::unique_ptr<EngineModule> CreateAnimationModule(const EngineConfig& /*config*/) {
  return std::make_unique<AnimationSystem>();
}

}  // namespace kp
