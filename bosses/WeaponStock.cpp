#include "bosses/WeaponStock.h"

#include <memory>

#include "platform/anim/Animation.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "world/EnemyDamage.h"
#include "world/EnemyUtility.h"

namespace {

// Puts `o` (inactive, put away) back as the description `d` makes it; false when its tree is
// no longer the template's (it is then not used again).
bool Restore(kp::Object& o, const kp::ObjectDesc& d, bool root) {
  if (static_cast<size_t>(o.ChildCount()) != d.children.size()) return false;
  if (!root) o.SetActive(d.active);
  o.transform.localPosition = d.position;
  o.transform.localRotation = kp::Quat::Euler(d.rotation);
  o.transform.localScale = d.scale;
  // Switched as written (the plane switches off the blade that cut it, the bomb a mine's blast).
  const auto& components = o.Components();
  for (size_t i = 0; i < d.components.size() && i < components.size(); ++i)
    if (components[i]) components[i]->SetEnabled(d.components[i].enabled);
  if (auto* anim = o.Get<kp::Animation>()) {
    anim->Stop();
    for (int i = 0; i < anim->StateCount(); ++i) {
      kp::AnimationState* s = anim->StateAt(i);
      s->SetTime(0);
      s->speed = 1;
    }
  }
  if (auto* hurt = o.Get<EnemyDamage>()) {
    static const int kUnwritten = EnemyDamage().damage;
    hurt->damage = kUnwritten;
    for (const kp::ComponentDesc& c : d.components)
      if (c.type == "EnemyDamage")
        for (const auto& [field, value] : c.fields)
          if (field == "damage") hurt->damage = static_cast<int>(value.number);
  }
  for (size_t i = 0; i < d.children.size(); ++i)
    if (!Restore(*o.Child(static_cast<int>(i)), d.children[i], false)) return false;
  return true;
}

}  // namespace

int WeaponStock::Kept(const std::string& path) const {
  int n = 0;
  for (const Entry& e : kept_) n += e.path == path && e.copy;
  return n;
}

kp::Object* WeaponStock::Make(const std::string& path, kp::Object* parent) {
  kp::Engine& engine = kp::Engine::Current();
  if (!holder_) {
    kp::Object bare("KeptWeapons");
    holder_ = engine.Instantiate(&bare);
    if (!holder_) return nullptr;
    holder_->SetActive(false);
  }
  // Made asleep, it is marked as kept before any of its components wakes.
  kp::Object* copy = engine.Instantiate(path, holder_.Get());
  if (!copy) return nullptr;
  copy->AddComponent(std::make_unique<KeptCopy>());
  copy->SetParent(parent, false);
  for (Entry& e : kept_)
    if (!e.copy) {
      e = {path, copy};
      return copy;
    }
  kept_.push_back({path, copy});
  return copy;
}

kp::Object* WeaponStock::Take(const std::string& path, kp::Vec3 at, kp::Object* parent) {
  kp::Object* copy = nullptr;
  const kp::ObjectDesc* desc = nullptr;
  for (Entry& e : kept_) {
    if (e.path != path || !e.copy || e.copy->ActiveSelf()) continue;
    if (!desc) desc = kp::Engine::Current().Content().TemplateToCopy(path, nullptr);
    if (desc && Restore(*e.copy, *desc, true)) {
      copy = e.copy.Get();
      if (copy->Parent() != parent) copy->SetParent(parent, false);
      break;
    }
    kp::Engine::Current().Destroy(e.copy.Get());  // changed beyond its template: not used again
    e.copy = nullptr;
  }
  if (!copy) copy = Make(path, parent);
  if (!copy) return nullptr;
  copy->transform.SetPosition(at);
  copy->transform.SetRotation({});
  copy->SetActive(true);
  return copy;
}
