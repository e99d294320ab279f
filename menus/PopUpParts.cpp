#include "menus/PopUpParts.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "shell/SoundManager.h"

namespace popups {

kp::Object* Named(const char* name) {
  kp::Object* found = kp::Engine::Current().Find(name);
  if (!found)
    kp::Engine::Current().ForEachObject([&](kp::Object& o) {
      if (!found && o.name == name) found = &o;
    });
  return found;
}

kp::Text* TextOf(const char* name) {
  kp::Object* o = Named(name);
  return o ? o->Get<kp::Text>() : nullptr;
}

void SetText(kp::Text* text, int value) {
  if (text) text->text = std::to_string(value);
}

kp::Object* Part(kp::Object* holder, const char* name) {
  kp::Object* first = holder ? holder->Child(0) : nullptr;
  return first ? first->Find(name) : nullptr;
}

void PlayState(kp::Object* root, const std::string& path, const std::string& state) {
  kp::Object* o = root ? root->Find(path) : nullptr;
  if (!o) o = kp::Engine::Current().FindPath(path);
  if (!o) return;
  if (auto* a = o->Get<kp::Animator>())
    a->Play(state);
  else if (auto* c = o->Get<kp::Animation>())
    c->Play(state);
}

SoundManager* Sound() { return SoundManager::Instance(); }

}  // namespace popups
