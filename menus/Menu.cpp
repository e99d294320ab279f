/*
 * Opens and closes one panel along one of two routes, chosen by whether Awake found an animator.
 * With one, its bool is the open state and its clips do the fading; without one, open_ holds the
 * state and the Fade routine moves the alpha.
 */
#include "menus/Menu.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

KP_REGISTER(Menu) {
  t.Field("fadeSeconds", &Menu::fadeSeconds);
  t.Op("ResetObject", &Menu::ResetObject);
  t.Op("LoadScene", &Menu::LoadScene);
  t.Op("LoadSceneAsync", &Menu::LoadSceneAsync);
  t.Op("DisableObject", &Menu::DisableObject);
  t.View("IsOpen", [](const Menu& m) { return m.IsOpen(); });
}

void Menu::Awake() {
  _animtor = GetObject()->Get<kp::Animator>();
  _cancvasGroup = GetObject()->Get<kp::CanvasGroup>();
  // The panel fills its parent: no offsets from its anchors.
  if (auto* rect = GetObject()->Get<kp::UIRect>()) {
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->anchoredPosition = {0, 0};
  }
  if (_animtor && _cancvasGroup) _cancvasGroup->interactable = _animtor->GetBool("IsOpen");
  // A panel that starts active but with alpha 0 counts as closed; without a canvas group, being
  // active is enough.
  open_ = GetObject()->ActiveSelf() && (!_cancvasGroup || _cancvasGroup->alpha > 0);
}

bool Menu::IsOpen() const { return _animtor ? _animtor->GetBool("IsOpen") : open_; }

void Menu::SetIsOpen(bool open) {
  if (_animtor) {
    // The clips fade the panel; its closing clip ends with ResetObject.
    _animtor->SetBool("IsOpen", open);
    if (_cancvasGroup) _cancvasGroup->interactable = open;
    return;
  }
  open_ = open;
  if (open) GetObject()->SetActive(true);
  // Under an inactive parent no fade starts: open_ has changed, but alpha and interactable stay as
  // they were.
  if (!GetObject()->ActiveInHierarchy()) return;
  // A fade still under way is replaced, and the new one starts from the alpha it had reached.
  StopRoutine("Fade");
  StartRoutine("Fade", Fade(open));
}

kp::Routine Menu::Fade(bool open) {
  kp::CanvasGroup* group = _cancvasGroup.Get();
  if (group) {
    group->interactable = open;
    float from = group->alpha, to = open ? 1.0f : 0.0f;
    // Zero or negative fadeSeconds starts at 1, which skips the loop and its division. At 0.15, a
    // frame of 0.03 s moves t by 0.2.
    float t = fadeSeconds > 0 ? 0 : 1;
    while (t < 1) {
      group->alpha = from + (to - from) * t;
      co_await kp::NextFrame();
      t += kp::Time::unscaledDeltaTime() / fadeSeconds;
    }
    // The last step can carry t past 1 and ends the loop unwritten, so the end value is set here.
    group->alpha = to;
  }
  if (!open) GetObject()->SetActive(false);
}

void Menu::ResetObject() { GetObject()->SetActive(false); }

void Menu::LoadScene(std::string name) { kp::Engine::Current().LoadScene(name); }

void Menu::LoadSceneAsync(std::string name) { kp::Engine::Current().LoadSceneAsync(name); }

void Menu::DisableObject(std::string name) {
  if (kp::Object* o = kp::Engine::Current().Find(name); o && o->ActiveSelf()) o->SetActive(false);
}
