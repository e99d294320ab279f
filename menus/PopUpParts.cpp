/*
 * Finds the parts of the pop-up screens by name and fills in, plays or locks them. A failed lookup
 * gives null, which SetText, Play and SetAnswering accept and ignore, so calls can be nested
 * without checks.
 */
#include "menus/PopUpParts.h"

#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UIRect.h"
#include "shell/SoundManager.h"

namespace popups {

kp::Object* Named(const char* name) {
  kp::Object* found = kp::Engine::Current().Find(name);
  // The slower walk over the objects runs only when the engine's own search finds nothing. If
  // several share the name, the first one met is kept.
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

bool Play(kp::Object* o, const std::string& state) {
  if (!o) return false;
  // An animator takes precedence over a clip player and reports true without checking the state;
  // the clip player's own result is passed on.
  if (auto* a = o->Get<kp::Animator>()) {
    a->Play(state);
    return true;
  }
  if (auto* c = o->Get<kp::Animation>()) return c->Play(state);
  return false;
}

void PlayState(kp::Object* root, const std::string& path, const std::string& state) {
  kp::Object* o = root ? root->Find(path) : nullptr;
  if (!o) o = kp::Engine::Current().FindPath(path);
  Play(o, state);
}

void SetAnswering(kp::Object* o, bool answering) {
  if (auto* group = o ? o->Get<kp::CanvasGroup>() : nullptr) group->interactable = answering;
}

SoundManager* Sound() { return SoundManager::Instance(); }

void PlayLoadingCurtain(PlaneManager* plane) {
  kp::Object* gui = plane && plane->guiCamera ? plane->guiCamera->GetObject() : nullptr;
  kp::Object* holder = gui ? gui->Find("LoadingHolder 1") : nullptr;
  kp::Object* first = holder ? holder->Child(0) : nullptr;
  if (first)
    if (auto* a = first->Get<kp::Animation>()) a->Play("LoadingArrival2New");
  // The sound does not depend on the curtain: it plays even when the camera or the holder is not
  // found.
  if (Sound()) Sound()->Play_DoorClosing();
}

}  // namespace popups
